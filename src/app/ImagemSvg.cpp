/*
 * Draws a loaded SVG at the largest proportional size that fits the widget, centred. A left press
 * followed by a left release inside the widget emits clicked().
 */
#include "ImagemSvg.h"

#include <QMouseEvent>
#include <QPainter>

ImagemSvg::ImagemSvg(QWidget* parent) : QWidget(parent) {}

void ImagemSvg::definirImagem(const QString& recurso) {
    m_desenho.load(recurso);
    update();
}

void ImagemSvg::paintEvent(QPaintEvent*) {
    if (!m_desenho.isValid())
        return;
    QSizeF tamanho = m_desenho.defaultSize();
    // A 100x50 drawing in a 300x300 widget becomes 300x150, then is centred vertically.
    tamanho.scale(QSizeF(size()), Qt::KeepAspectRatio);
    QRectF area(QPointF(), tamanho);
    area.moveCenter(QRectF(rect()).center());
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    m_desenho.render(&pintor, area);
}

void ImagemSvg::mousePressEvent(QMouseEvent* evento) {
    m_pressionada = evento->button() == Qt::LeftButton;
    evento->accept();
}

void ImagemSvg::mouseReleaseEvent(QMouseEvent* evento) {
    // A release outside the widget or after a non-left press is not a click.
    const bool clique = m_pressionada && evento->button() == Qt::LeftButton &&
                        rect().contains(evento->position().toPoint());
    m_pressionada = false;
    evento->accept();
    if (clique)
        emit clicked();
}
