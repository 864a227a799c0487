#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

// Writes a spreadsheet file (.xlsx) of one sheet of text cells, row after row, straight into the
// file: each row is turned into the sheet's XML and compressed as it comes, so memory stays flat
// whatever the number of rows, and no work is left for the end but a few kilobytes. Columns are
// sized to their widest text, the way the spreadsheet application's own auto-fit would.
//
// The file exists from the constructor on; unless fechar() succeeds the destructor removes it, so
// a failure or an abandoned sheet leaves nothing. Failures raise ErroAplicacao naming the file.
// Not tied to a thread, but used by one thread at a time.
class PlanilhaXlsx {
public:
    // What the format allows in one sheet.
    static constexpr int kMaximoLinhas = 1048576;
    static constexpr int kMaximoColunas = 16384;

    PlanilhaXlsx(const QString& arquivo, const QString& titulo, const QString& nomeFolha,
                 int colunas);
    ~PlanilhaXlsx();
    PlanilhaXlsx(const PlanilhaXlsx&) = delete;
    PlanilhaXlsx& operator=(const PlanilhaXlsx&) = delete;

    // Starts the next row; its cells follow, from the first column on.
    void novaLinha();
    // The next cell of the row; an empty text leaves the cell empty.
    void escrever(QStringView texto);
    // Writes what is left of the file (column widths, sheet's end, the package's index) and
    // keeps it.
    void fechar();

private:
    class Escrita;
    std::unique_ptr<Escrita> m_escrita;
};
