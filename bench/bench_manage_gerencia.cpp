// The carnê manager at the scale of a busy shop: 2 000 clients with five carnês of twelve
// instalments each, and one client with 200 carnês, one of them of 360 instalments. Prints the
// time until each list has painted its first rows (the client's carnês with their pending
// amounts; the 360 instalments of one carnê), the reload that follows every change of status,
// and the recording of one payment.
#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Mensagens.h"
#include "MovimentoCarne.h"
#include "TConsultaLista.h"
#include "TFrmGerenciaCarne.h"
#include "TGradeDados.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <memory>

namespace {

constexpr int kClientes = 2000;
constexpr int kCarnesPorCliente = 5;
constexpr int kParcelasPorCarne = 12;
constexpr int kCarnesDoCliente = 200;
constexpr int kParcelasDoCarneLongo = 360;
constexpr int kClienteMedido = 1;
constexpr int kCarneLongo = 1; // the oldest carnê of the measured client: last in its list

// Every question answered Yes, every notice passed over.
class SempreSim : public ServicoMensagens {
public:
    bool pergunta(QWidget*, const QString&) override { return true; }
    void informacao(QWidget*, const QString&) override {}
    void erro(QWidget*, const QString& texto) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(texto));
    }
};

// Carnê keys from 1 up: the measured client's 200 first (the long one is key 1, the oldest),
// then five for each other client. ": i" keeps the block's variables apart from parameters.
void inserirDados(BancoTeste& banco) {
    banco.executar(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN"
            " INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (: i, 'CLIENTE ' || : i, 'S');"
            " i = i + 1; END END")
            .arg(kClientes + 1));
    banco.executar(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE c INTEGER = 1; DECLARE p INTEGER; DECLARE n INTEGER;"
            " DECLARE k INTEGER; BEGIN"
            " WHILE (c <= %1 + %2 * %3) DO BEGIN"
            "  IF (c <= %1) THEN p = %4; ELSE p = 2 + (c - %1 - 1) / %3;"
            "  IF (c = %5) THEN n = %6; ELSE n = %7;"
            "  INSERT INTO carne (cod_car, cod_pes, dsc_tip_car, vlr_tip_car, qtd_par, vlr_par,"
            "   status, dat_ger) VALUES (: c, : p, 'CARNE ' || : c, : n * 50, : n, 50,"
            "   'EM ABERTO', DATEADD(: c DAY TO DATE '2015-01-01'));"
            "  k = 1; WHILE (k <= n) DO BEGIN"
            "   INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, dat_vct, num_par, status,"
            "    num_doc) VALUES (: c, 50, DATE '2015-01-01', DATEADD(: k MONTH TO DATE"
            "    '2015-01-01'), : k || '/' || : n, 'EM ABERTO', : k);"
            "   k = k + 1; END"
            "  c = c + 1; END END")
            .arg(kCarnesDoCliente)
            .arg(kClientes)
            .arg(kCarnesPorCliente)
            .arg(kClienteMedido)
            .arg(kCarneLongo)
            .arg(kParcelasDoCarneLongo)
            .arg(kParcelasPorCarne));
}

qint64 medir(const std::function<void()>& passo) {
    QElapsedTimer relogio;
    relogio.start();
    passo();
    return relogio.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    ambienteDoPrograma();
    QApplication app(argc, argv);
    definirServicoMensagens(std::make_unique<SempreSim>());

    BancoTeste banco;
    const qint64 carga = medir([&] { inserirDados(banco); });
    const int titulos = banco.valor(QStringLiteral("SELECT COUNT(*) FROM tituloreceber")).toInt();
    const int carnes = banco.valor(QStringLiteral("SELECT COUNT(*) FROM carne")).toInt();
    std::printf("database: %d clients, %d carnês, %d instalments (filled in %lld ms)\n",
                kClientes + 1, carnes, titulos, static_cast<long long>(carga));

    auto janela = std::make_unique<TFrmGerenciaCarne>();
    TGradeDados* gradeCarnes = janela->findChild<TGradeDados*>(QStringLiteral("grdDados"));
    TGradeDados* gradeTitulos = janela->findChild<TGradeDados*>(QStringLiteral("cxGrid1"));

    const qint64 abertura = medir([&] {
        janela->show();
        QApplication::processEvents();
        janela->grab();
    });

    // The client: 200 carnês, each with the sum of its open instalments.
    const qint64 cliente = medir([&] {
        janela->findChild<QLineEdit*>(QStringLiteral("edtCodigoPessoa"))
            ->setText(QString::number(kClienteMedido));
        janela->edtCodigoPessoaExit();
        janela->grab();
    });
    const int listados = janela->QryCarnes().recordCount();

    // A click on the oldest carnê, at the bottom of the list: its 360 instalments.
    const qint64 carneLongo = medir([&] {
        gradeCarnes->focarLinha(listados - 1);
        janela->grdDadosCellClick();
        janela->grab();
    });
    const int parcelas = janela->QryTitulos().recordCount();

    // The reload after a change: cancel one instalment of the long carnê; the 200 carnês are read
    // again and the newest one's instalments shown.
    gradeTitulos->focarLinha(parcelas - 1);
    const qint64 recarga = medir([&] {
        janela->cxButton2Click();
        janela->grab();
    });

    // Recording one payment of the long carnê (update, settlement check) in its transaction.
    BaixaConfirmada baixa;
    baixa.totalPago = 50;
    baixa.datPag = QDate::currentDate();
    baixa.parcela = QStringLiteral("1/360");
    const int primeira =
        banco
            .valor(QStringLiteral("SELECT MIN(cod_tit) FROM tituloreceber WHERE cod_car = %1")
                       .arg(kCarneLongo))
            .toInt();
    const qint64 gravacao =
        medir([&] { GravarBaixa(banco.dm(), primeira, kCarneLongo, baixa, QDate::currentDate()); });

    janela->close();
    std::printf("window opened, nothing loaded        %6lld ms\n",
                static_cast<long long>(abertura));
    std::printf("client with %d carnês painted       %6lld ms\n", listados,
                static_cast<long long>(cliente));
    std::printf("carnê with %d instalments painted    %6lld ms\n", parcelas,
                static_cast<long long>(carneLongo));
    std::printf("cancel one instalment and reload     %6lld ms\n", static_cast<long long>(recarga));
    std::printf("record one payment                   %6lld ms\n",
                static_cast<long long>(gravacao));
    std::printf("peak RSS %ld KB\n", picoMemoriaKb());
    return 0;
}
