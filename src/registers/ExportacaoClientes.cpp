#include "ExportacaoClientes.h"

#include "AreaDeTrabalho.h"
#include "Erro.h"
#include "Mensagens.h"
#include "PlanilhaXlsx.h"
#include "TDmDados.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QVariant>
#include <utility>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The clients whose person type and activity exist, in name order, with the columns the sheet
// writes and nothing else (the notes column alone would weigh more than all of them). The two
// descriptions and the bank come from subqueries by key, so the database reads the clients
// in the order of the names' index instead of sorting the whole join first.
const QString sqlExistemTabelas = QStringLiteral(
    " FROM pessoa WHERE EXISTS (SELECT 1 FROM tabela WHERE tabela.cod_tab = "
    "pessoa.cod_tab_tip_pes) AND EXISTS (SELECT 1 FROM tabela WHERE tabela.cod_tab = "
    "pessoa.cod_tab_atv)");

const QString sqlClientes =
    QStringLiteral(
        "SELECT pessoa.flg_tip_mat, pessoa.cod_pes, pessoa.nom_pes, pessoa.nom_fan, "
        "pessoa.num_doc, pessoa.flg_atv, pessoa.cep, pessoa.dsc_end, pessoa.dsc_bai, "
        "pessoa.dsc_cid, pessoa.dsc_uf, pessoa.cep_cob, pessoa.dsc_end_cob, pessoa.dsc_bai_cob, "
        "pessoa.dsc_cid_cob, pessoa.dsc_uf_cob, pessoa.num_cta, pessoa.num_age, "
        "pessoa.nom_tit_cta, pessoa.dat_nas_fun, pessoa.dat_cad, (SELECT dsc_tab FROM tabela "
        "WHERE tabela.cod_tab = pessoa.cod_tab_tip_pes) AS tipo_pessoa, (SELECT dsc_tab FROM "
        "tabela WHERE tabela.cod_tab = pessoa.cod_tab_atv) AS dsc_atv, (SELECT dsc_ban FROM "
        "banco WHERE banco.cod_ban = pessoa.cod_ban) AS banco") +
    sqlExistemTabelas + QStringLiteral(" ORDER BY pessoa.nom_pes");

// The same clients, so the progress dialog knows how many rows are coming.
const QString sqlContagem = QStringLiteral("SELECT COUNT(*)") + sqlExistemTabelas;

const QString nomeArquivo = QStringLiteral("MINHA PLANILHA.xlsx");
const QString tituloDocumento = QStringLiteral("MINHA PLANILHA");

struct Coluna {
    const char* titulo;
    const char* campo;
};

constexpr std::array<Coluna, 24> colunas{{
    {"Tipo de Pessoa", "tipo_pessoa"},
    {"Tipo de Matricula", "flg_tip_mat"},
    {"Código", "cod_pes"},
    {"Nome/Razão Social", "nom_pes"},
    {"Apelido/Nome Fantasia", "nom_fan"},
    {"CPF/CNPJ", "num_doc"},
    {"Ativo", "flg_atv"},
    {"Profissão", "dsc_atv"},
    {"Cep", "cep"},
    {"Endereco", "dsc_end"},
    {"Bairro", "dsc_bai"},
    {"Cidade", "dsc_cid"},
    {"UF", "dsc_uf"},
    {"Cep Cobrança", "cep_cob"},
    {"Endereco Cobrança", "dsc_end_cob"},
    {"Bairro Cobrança", "dsc_bai_cob"},
    {"Cidade Cobrança", "dsc_cid_cob"},
    {"UF Cobrança", "dsc_uf_cob"},
    {"Número Conta", "num_cta"},
    {"Agência", "num_age"},
    {"Banco", "banco"},
    {"Titular Conta", "nom_tit_cta"},
    {"Data Nasc./Fundação", "dat_nas_fun"},
    {"Cliente Desde", "dat_cad"},
}};

// How many rows go by between two updates of the progress dialog; each update lets the event
// loop run, which costs far more than reading a row.
constexpr int passoProgresso = 250;

// How many rows go to the writer at a time. Small runs keep the rows in flight to a few hundred
// (memory stays flat); a hand-over costs next to nothing.
constexpr int linhasPorLote = 50;

QString textoCelula(const QVariant& valor) {
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDate) {
        static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        return brasil.toString(valor.toDate(), QLocale::ShortFormat);
    }
    return valor.toString();
}

// The cells of a run of rows as the query gave them, row after row, in the sheet's column order.
using Lote = std::vector<QVariant>;

// Writes the sheet on a thread of its own while the interface thread reads the rows (the
// connection belongs to the interface thread): the rows come in runs through a short queue, so
// reading and writing go on side by side and memory stays flat; the writer compresses the rows
// into the file as they come, so that the end only adds the sheet's last few kilobytes. An error of
// the writer is raised again on the interface thread by the next call. Until concluir() has
// succeeded nothing is left behind: leaving the object stops the writer and removes whatever it had
// written.
class GravacaoEmParalelo {
public:
    explicit GravacaoEmParalelo(const QString& arquivo) : m_arquivo(arquivo) {
        m_linha = std::thread([this] { trabalhar(); });
    }
    ~GravacaoEmParalelo() {
        {
            std::lock_guard trava(m_mutex);
            m_abandonada = true;
        }
        m_mudou.notify_all();
        m_linha.join();
        if (m_fechada && !m_entregue)
            QFile::remove(m_arquivo);
    }
    GravacaoEmParalelo(const GravacaoEmParalelo&) = delete;
    GravacaoEmParalelo& operator=(const GravacaoEmParalelo&) = delete;

    // Queues the rows of `lote`; waits while the queue is full.
    void entregar(Lote&& lote) { enfileirar(std::move(lote), false); }
    // Queues the last rows: once it has written them the writer finishes the file.
    void entregarUltimas(Lote&& lote) { enfileirar(std::move(lote), true); }

    // Waits for the writer to finish the file. With `progresso` the windows keep being painted
    // meanwhile and the operator may still cancel (false: the file is not kept); without it this
    // thread just waits.
    bool concluir(QProgressDialog* progresso) {
        if (progresso && !aguardar(*progresso))
            return false;
        std::unique_lock trava(m_mutex);
        m_mudou.wait(trava, [this] { return m_terminou; });
        relancarFalha(trava);
        m_entregue = true;
        return true;
    }

private:
    // How many runs of rows may wait for the writer.
    static constexpr size_t kLotesNaFila = 4;

    void enfileirar(Lote&& lote, bool ultimas) {
        std::unique_lock trava(m_mutex);
        m_mudou.wait(trava, [this] { return m_fila.size() < kLotesNaFila || m_terminou; });
        if (m_terminou) { // only after a failure: the writer stops at the first one
            relancarFalha(trava);
            return;
        }
        if (!lote.empty())
            m_fila.push_back(std::move(lote));
        m_semMaisLinhas = ultimas;
        trava.unlock();
        m_mudou.notify_all();
    }

    // Runs the event loop until the writer is done or the operator cancels. The dialog is
    // application-modal, so no other window takes input meanwhile.
    bool aguardar(QProgressDialog& progresso) {
        QEventLoop espera;
        QObject::connect(&progresso, &QProgressDialog::canceled, &espera, &QEventLoop::quit);
        {
            std::lock_guard trava(m_mutex);
            if (m_terminou)
                return !progresso.wasCanceled();
            m_espera = &espera;
        }
        // A quit posted by the writer from here on is delivered inside exec().
        espera.exec();
        if (progresso.wasCanceled()) {
            // The writer stops at its next run of rows (or once the file is finished): the
            // windows keep being painted, with no input now that the dialog is gone, until it
            // does; the file then goes.
            {
                std::lock_guard trava(m_mutex);
                m_abandonada = true;
            }
            m_mudou.notify_all();
            while (!terminou())
                espera.exec(QEventLoop::ExcludeUserInputEvents);
        }
        std::lock_guard trava(m_mutex);
        m_espera = nullptr;
        return !progresso.wasCanceled();
    }

    bool terminou() {
        std::lock_guard trava(m_mutex);
        return m_terminou;
    }

    void relancarFalha(std::unique_lock<std::mutex>& trava) {
        std::exception_ptr falha = m_falha;
        trava.unlock();
        if (falha)
            std::rethrow_exception(falha);
    }

    void trabalhar() {
        try {
            // The file is created here, so that every failure of the file reaches the
            // interface thread the same way.
            PlanilhaXlsx planilha(m_arquivo, tituloDocumento, QStringLiteral("Planilha1"),
                                  int(colunas.size()));
            planilha.novaLinha();
            for (const Coluna& coluna : colunas)
                planilha.escrever(QString::fromUtf8(coluna.titulo));
            while (std::optional<Lote> lote = proximoLote()) {
                for (size_t i = 0; i < lote->size(); i += colunas.size()) {
                    planilha.novaLinha();
                    for (size_t c = 0; c < colunas.size(); ++c)
                        planilha.escrever(textoCelula((*lote)[i + c]));
                }
            }
            // An abandoned sheet goes with the writer, file and all.
            if (!abandonada()) {
                planilha.fechar();
                m_fechada = true;
            }
        } catch (...) {
            std::lock_guard trava(m_mutex);
            m_falha = std::current_exception();
        }
        std::lock_guard trava(m_mutex);
        m_terminou = true;
        m_mudou.notify_all();
        if (m_espera)
            QMetaObject::invokeMethod(m_espera, &QEventLoop::quit, Qt::QueuedConnection);
    }

    // The next run of rows; none once every row was written or the writing was abandoned.
    std::optional<Lote> proximoLote() {
        std::unique_lock trava(m_mutex);
        m_mudou.wait(trava, [this] { return !m_fila.empty() || m_semMaisLinhas || m_abandonada; });
        if (m_abandonada || m_fila.empty())
            return std::nullopt;
        Lote lote = std::move(m_fila.front());
        m_fila.pop_front();
        trava.unlock();
        m_mudou.notify_all();
        return lote;
    }

    bool abandonada() {
        std::lock_guard trava(m_mutex);
        return m_abandonada;
    }

    const QString m_arquivo;
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    std::deque<Lote> m_fila;
    bool m_semMaisLinhas = false;
    bool m_abandonada = false;
    bool m_terminou = false;
    std::exception_ptr m_falha;
    QEventLoop* m_espera = nullptr; // woken when the writer is done
    bool m_fechada = false;         // the writer's until it is done
    bool m_entregue = false;
    std::thread m_linha;
};

int contarClientes() {
    TQuery q(DmDados->IBDataBase);
    FecharAoSair fechar(q);
    q.setSQL(sqlContagem);
    q.open();
    return static_cast<int>(q.field(0).toLongLong());
}

std::unique_ptr<QProgressDialog> criarProgresso(int total, QWidget* pai) {
    auto progresso = std::make_unique<QProgressDialog>(
        QStringLiteral("Exportando os clientes para a planilha..."), QStringLiteral("Cancelar"), 0,
        total, pai);
    progresso->setWindowTitle(QStringLiteral("Planilha de Clientes"));
    progresso->setWindowModality(Qt::ApplicationModal);
    progresso->setAutoClose(false);
    progresso->setAutoReset(false);
    progresso->setMinimumDuration(0);
    progresso->setValue(0);
    return progresso;
}

std::array<int, colunas.size()> indicesColunas(const TQuery& q) {
    std::array<int, colunas.size()> indices{};
    for (size_t c = 0; c < colunas.size(); ++c) {
        const QString campo = QString::fromLatin1(colunas[c].campo);
        indices[c] = -1;
        for (int i = 0; i < q.fieldCount(); ++i) {
            if (q.fieldName(i).compare(campo, Qt::CaseInsensitive) == 0) {
                indices[c] = i;
                break;
            }
        }
        if (indices[c] < 0)
            throw ErroAplicacao(QStringLiteral("Campo '%1' não encontrado.").arg(campo));
    }
    return indices;
}

QStringList& pastasDePlanilhas() {
    static QStringList pastas;
    return pastas;
}

// The first folder handed out arranges for all of them to go when the application ends.
void guardarParaRemoverNoFim(const QString& pasta) {
    if (pastasDePlanilhas().isEmpty())
        qAddPostRoutine(removerPlanilhasTemporarias);
    pastasDePlanilhas() << pasta;
}

} // namespace

bool GravarPlanilhaClientes(const QString& arquivo, QWidget* pai) {
    const int total = contarClientes();
    // Said before anything is written rather than after a long wait.
    if (total > PlanilhaXlsx::kMaximoLinhas - 1) {
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        throw ErroAplicacao(
            QStringLiteral("São %1 clientes, e uma planilha comporta no máximo %2 "
                           "além da linha dos títulos.")
                .arg(brasil.toString(total), brasil.toString(PlanilhaXlsx::kMaximoLinhas - 1)));
    }

    TQuery& q = DmDados->QryAux;
    FecharAoSair fecha(q);
    q.setSQL(sqlClientes);
    q.open();
    const auto indices = indicesColunas(q);

    GravacaoEmParalelo gravacao(arquivo);
    std::unique_ptr<QProgressDialog> progresso;
    if (total > LimiteProgressoPlanilha)
        progresso = criarProgresso(total, pai);

    constexpr size_t celulasPorLote = linhasPorLote * colunas.size();
    Lote lote;
    lote.reserve(celulasPorLote);
    int linhas = 0;
    for (; !q.eof(); q.next()) {
        for (const int indice : indices)
            lote.push_back(q.field(indice));
        ++linhas;
        if (lote.size() == celulasPorLote) {
            gravacao.entregar(std::exchange(lote, {}));
            lote.reserve(celulasPorLote);
        }
        if (progresso && linhas % passoProgresso == 0) {
            progresso->setValue(std::min(linhas, total));
            if (progresso->wasCanceled())
                return false;
        }
    }
    gravacao.entregarUltimas(std::move(lote));
    q.close(); // the shared query is free while the file is finished
    if (progresso) {
        progresso->setLabelText(QStringLiteral("Gravando a planilha..."));
        progresso->setValue(total);
        QCoreApplication::processEvents(); // the new text shows before the wait
        if (progresso->wasCanceled())
            return false;
    }
    return gravacao.concluir(progresso.get());
}

QString SqlPlanilhaClientes() {
    return sqlClientes;
}

QString SqlContagemPlanilhaClientes() {
    return sqlContagem;
}

void ExportarClientesExcel() {
    QWidget* pai = QApplication::activeWindow();
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/Tolvaro-Planilha-XXXXXX"));
    if (!pasta.isValid())
        throw ErroAplicacao(
            QStringLiteral("Não foi possível criar uma pasta temporária para a planilha.\rErro: %1")
                .arg(pasta.errorString()));
    // Also while it is being written: a signal ends the program without unwinding `pasta`.
    guardarParaRemoverNoFim(pasta.path());

    const QString arquivo = QDir(pasta.path()).filePath(nomeArquivo);
    if (!GravarPlanilhaClientes(arquivo, pai))
        return; // cancelled: the folder goes away with `pasta`

    // From here on the file belongs to the operator and the spreadsheet application, until the
    // program ends.
    pasta.setAutoRemove(false);
    const QString onde = QDir::toNativeSeparators(arquivo);
    const QString aviso = QStringLiteral("\rA pasta é apagada quando o Tolvaro for fechado: para "
                                         "guardar a planilha, salve-a em outro lugar.");
    // The desktop may report success and still open nothing, so the path is always given.
    if (AreaDeTrabalho().abrirArquivo(arquivo))
        Mensagens().informacao(pai, QStringLiteral("A planilha foi entregue ao programa de "
                                                   "planilhas. Se ela não abrir, está em:\r%1")
                                            .arg(onde) +
                                        aviso);
    else
        Mensagens().informacao(pai,
                               QStringLiteral("Não foi possível abrir a planilha automaticamente.\r"
                                              "Ela foi gravada em:\r%1")
                                       .arg(onde) +
                                   aviso);
}

void removerPlanilhasTemporarias() {
    for (const QString& pasta : std::exchange(pastasDePlanilhas(), {}))
        QDir(pasta).removeRecursively();
}
