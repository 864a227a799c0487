#include "uFuncoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Erro.h"
#include <QStringConverter>
#include <QStringDecoder>

namespace {

// Set once from the command line (--config); empty means the file next to the program.
QString& caminhoConfigDefinido() {
    static QString caminho;
    return caminho;
}

// Config.ini may come from a Windows editor: UTF-8 with or without BOM, UTF-16 with BOM, or
// the ANSI code page. Invalid UTF-8 is taken as Latin-1 so accented values still read back.
QString decodificar(const QByteArray& bytes) {
    if (const auto comBom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*comBom);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(bytes);
}

// A value enclosed in a matching pair of quotes is returned without them, as the Windows
// profile reader does.
QString semAspas(const QString& valor) {
    if (valor.size() >= 2) {
        const QChar primeiro = valor.front();
        if ((primeiro == u'"' || primeiro == u'\'') && valor.back() == primeiro)
            return valor.mid(1, valor.size() - 2);
    }
    return valor;
}

} // namespace

void DefinirArquivoConfig(const QString& path) {
    caminhoConfigDefinido() = path;
}

QString ArquivoConfig() {
    if (!caminhoConfigDefinido().isEmpty())
        return caminhoConfigDefinido();
    const QString pasta =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(pasta).filePath(QStringLiteral("Config.ini"));
}

QString LerIni(const QString& section, const QString& key) {
    const QString caminho = ArquivoConfig();
    const QFileInfo info(caminho);
    if (!info.exists())
        return {};
    // A folder, a device or a pipe named Config.ini would block the read or never end it.
    if (!info.isFile())
        throw ErroAplicacao(
            QStringLiteral("O arquivo de configuração %1 não é um arquivo comum.").arg(caminho));
    if (info.size() > TamanhoMaximoConfig)
        throw ErroAplicacao(QStringLiteral("O arquivo de configuração %1 é grande demais (%2 "
                                           "bytes; o limite é %3).")
                                .arg(caminho)
                                .arg(info.size())
                                .arg(TamanhoMaximoConfig));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QString texto = decodificar(arquivo.read(TamanhoMaximoConfig + 1));
    arquivo.close();

    const QString secaoProcurada = section.trimmed();
    const QString chaveProcurada = key.trimmed();
    bool naSecao = false;
    for (QStringView linha : QStringView(texto).split(u'\n')) {
        linha = linha.trimmed();
        if (linha.startsWith(u'[')) {
            const qsizetype fim = linha.indexOf(u']');
            const QStringView nome = linha.mid(1, fim < 0 ? -1 : fim - 1).trimmed();
            naSecao = nome.compare(secaoProcurada, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!naSecao)
            continue;
        const qsizetype igual = linha.indexOf(u'=');
        if (igual < 0)
            continue;
        if (linha.left(igual).trimmed().compare(chaveProcurada, Qt::CaseInsensitive) == 0)
            return semAspas(linha.mid(igual + 1).trimmed().toString());
    }
    return {};
}
