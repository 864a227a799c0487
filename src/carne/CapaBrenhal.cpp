/*
 * Builds and previews the cover sheet. imagemCapa picks the picture bytes, CapaBrenhal lays four
 * copies of them in the page header, and ImprimirCapaBrenhal joins the two for the settings file.
 */
#include "CapaBrenhal.h"

#include "TFrmPreview.h"
#include "uFuncoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tolvaro::print;

QByteArray imagemCapa(const QString& arquivoConfig) {
    // For a settings file at C:/app/Config.ini this reads C:/app/capa.jpg; an empty file falls
    // back to the resource, just as a missing one does.
    const QString jpeg = QFileInfo(arquivoConfig).dir().filePath(QStringLiteral("capa.jpg"));
    QFile file(jpeg);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (!bytes.isEmpty())
            return bytes;
    }
    return readResource(QStringLiteral(":/tolvaro/carne/capa.svg"));
}

Report CapaBrenhal(const QByteArray& imagem) {
    Report report;
    report.documentName = QStringLiteral("Report");
    report.pageHeader.height = 283.369;
    report.pageHeader.addImage(QStringLiteral("ppImage1"), {0.530, 1.322, 196.321, 69.056}, imagem);
    report.pageHeader.addImage(QStringLiteral("ppImage2"), {0.528, 71.810, 196.322, 69.061},
                               imagem);
    report.pageHeader.addImage(QStringLiteral("ppImage3"), {0.528, 142.565, 196.322, 69.061},
                               imagem);
    // The fourth box ends at 213.474 + 69.061 = 282.535, inside the 283.369 header height; with
    // detail and footer at zero, the header fills the whole page.
    report.pageHeader.addImage(QStringLiteral("ppImage4"), {0.528, 213.474, 196.322, 69.061},
                               imagem);
    report.detail.height = 0;
    report.pageFooter.height = 0;
    return report;
}

void ImprimirCapaBrenhal(QWidget* parent) {
    mostrarPreview(CapaBrenhal(imagemCapa(ArquivoConfig())), parent);
}
