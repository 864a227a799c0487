#pragma once

#include <QSvgRenderer>
#include <QWidget>

// A picture drawn from an SVG resource, centred and scaled proportionally to the widget's
// size. A click on it emits clicked(), which is how the shortcut images of the main window
// act like their menu entries.
class ImagemSvg : public QWidget {
    Q_OBJECT
public:
    explicit ImagemSvg(QWidget* parent = nullptr);

    void definirImagem(const QString& recurso);
    bool temImagem() const { return m_desenho.isValid(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QSvgRenderer m_desenho;
    bool m_pressionada = false;
};
