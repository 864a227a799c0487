// The file dialogs of the program read Portuguese whatever the desktop's language: labels,
// buttons and their hints, the column headers, the kinds, sizes and dates of the files listed,
// and the names of the places at the left, shown whole.
#include "AreaDeTrabalho.h"
#include "ImpressaoQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(DialogoArquivo, TudoEmPortuguesENadaCortado) {
    QTemporaryDir pasta;
    // One folder and one 2048-byte PDF give exactly one listed row of each kind.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Recibos")));
    QFile arquivo(pasta.filePath(QStringLiteral("carne.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(2048, 'x'));
    arquivo.close();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The file is opened again, read-only, before setFileTime is called; the fixed time gives the
    // date column a known text to compare with.
    ASSERT_TRUE(arquivo.setFileTime(QDateTime(QDate(2025, 12, 13), QTime(6, 43)),
                                    QFileDevice::FileModificationTime));
    arquivo.close();

    // A desktop with a large font: the places must still show their names whole.
    const QFont fonteAnterior = QApplication::font();
    QFont grande = fonteAnterior;
    // A 16-point application font stands for a desktop with large text, set before the dialog is
    // built so it takes that font.
    grande.setPointSize(16);
    QApplication::setFont(grande);
    const std::unique_ptr<QFileDialog> dialogo = criarDialogoArquivo(
        {QStringLiteral("Salvar PDF"), QStringLiteral("novo.pdf"),
         QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf")},
        QFileDialog::AcceptSave, nullptr);
    dialogo->setDirectory(pasta.path());
    dialogo->setFileMode(QFileDialog::AnyFile);
    // A catch-all filter so both the folder and the PDF are listed.
    dialogo->setNameFilter(QStringLiteral("Todos (*)"));
    dialogo->show();
    // Waiting until the window is exposed lets the views lay out, so the sidebar's sizes checked
    // below are real.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));

    auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(lista, nullptr);
    QAbstractItemModel* modelo = lista->model();
    const auto linhas = [&] { return modelo->rowCount(lista->rootIndex()); };
    // The file system model fills in the background; the wait ends once both entries are rows
    // under the root.
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhas() == 2; })) << linhas();
    // Finds the row whose first column is `nome` and returns the requested column; "(não listado)"
    // turns a missing entry into a readable mismatch instead of an empty string.
    const auto celula = [&](const QString& nome, int coluna) {
        for (int linha = 0; linha < linhas(); ++linha)
            if (modelo->index(linha, 0, lista->rootIndex()).data().toString() == nome)
                return modelo->index(linha, coluna, lista->rootIndex()).data().toString();
        return QStringLiteral("(não listado)");
    };
    EXPECT_EQ(celula(QStringLiteral("Recibos"), 2), QStringLiteral("Pasta"));
    // A folder shows no size.
    EXPECT_EQ(celula(QStringLiteral("Recibos"), 1), QString());
    EXPECT_EQ(celula(QStringLiteral("carne.pdf"), 2), QStringLiteral("Arquivo PDF"));
    // 2048 bytes must read "2,0 kB", with a decimal comma.
    EXPECT_EQ(celula(QStringLiteral("carne.pdf"), 1), QStringLiteral("2,0 kB"));
    // The date column reads day/month/year and 24-hour time.
    EXPECT_EQ(celula(QStringLiteral("carne.pdf"), 3), QStringLiteral("13/12/2025 06:43"));

    QStringList textos;
    for (const QLabel* rotulo : dialogo->findChildren<QLabel*>())
        textos << rotulo->text();
    for (const QAbstractButton* botao : dialogo->findChildren<QAbstractButton*>())
        textos << botao->text() << botao->toolTip();
    for (const QComboBox* lista : dialogo->findChildren<QComboBox*>())
        for (int i = 0; i < lista->count(); ++i)
            textos << lista->itemText(i);
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
        textos << modelo->headerData(coluna, Qt::Horizontal).toString();
    auto* lugares = dialogo->findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(lugares, nullptr);
    QStringList nomesLugares;
    for (int linha = 0; linha < lugares->model()->rowCount(); ++linha)
        nomesLugares << lugares->model()->index(linha, 0).data().toString();
    textos << nomesLugares;
    // Every visible text gathered above (labels, buttons and their tooltips, combo items, column
    // headers, place names) must contain none of Qt's English defaults; the failure message lists
    // all texts found.
    for (const char* ingles :
         {"Folder", "File", "Look in:", "Cancel", "&Save", "Save", "&Open", "Name", "Size", "Type",
          "Date Modified", "Computer", "My Computer", "Back", "Forward", "Parent Directory",
          "Create New Folder", "List View", "Detail View", "File &name:", "Files of type:"})
        EXPECT_FALSE(textos.contains(QString::fromUtf8(ingles))) << ingles << " in " << textos.join(QStringLiteral(" | ")).toStdString();
    // The Portuguese name of the computer place must be among them, so the sidebar really was
    // translated.
    EXPECT_TRUE(textos.contains(QStringLiteral("Computador")))
        << textos.join(QStringLiteral(" | ")).toStdString();

    // Each place's name fits beside its icon.
    const QFontMetrics medidas(lugares->font());
    // Each place's text width plus the icon width must fit in the sidebar's viewport, at the
    // 16-point font.
    for (const QString& nome : std::as_const(nomesLugares))
        EXPECT_LE(medidas.horizontalAdvance(nome) + lugares->iconSize().width(),
                  lugares->viewport()->width())
            << nome.toStdString();
    // The previous application font is put back for the tests that follow.
    QApplication::setFont(fonteAnterior);
}

} // namespace
