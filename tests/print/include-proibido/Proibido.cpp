// Never compiled: the sample the engine's include check must refuse, line by line, except the
// first two includes.
#include "Report.h"
#include "uFuncoes.h"
#include <QFont>
#include <vector>

#include "TQuery.h"
#include "Mensagens.h"
#include "TFrmPreview.h"
#include "ui_TFrmPreview.h"
#include <QWidget>
#include <QtSql/QSqlQuery>
