/*
 * Only the constructor is defined here; flag conversion is inline.
 */
#include "TCheckBox.h"

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {}
