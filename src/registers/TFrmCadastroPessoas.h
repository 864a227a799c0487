#pragma once

#include <functional>

#include "TFrmCadastroLista.h"

#include <memory>

namespace Ui {
class TFrmCadastroPessoas;
}
class QToolButton;
class TConsultaLista;
class TQuery;

// Clients register: the table pessoa on the register pattern, with the tabs "Dados Básicos",
// "Comunicação WEB", "Telefones e Contatos" and "Observações". The list can be narrowed to
// one client through the client search; "Excel" exports every client to a spreadsheet.
//
// The phone and web-contact lists belong to the client opened by a double click on the list
// and write to the database at once, independently of Gravar. They keep showing the last
// opened client's rows after Cancelar or a save, but nothing is added while no client is
// open, so a row is never attached to another client.
// Runs `inserir`, an INSERT into PESSOA whose key the trigger takes from the key counter. The
// clients register sets that counter back to 0 when it finds no client; if another desk was
// saving its first client at that moment, the key given may already be taken: the counter is
// then moved past the keys in use and the insert tried again, so no key is ever given twice.
void inserirPessoaComChaveLivre(TQuery& q, const std::function<void()>& inserir);

class TFrmCadastroPessoas : public TFrmCadastroLista {
    Q_OBJECT
public:
    explicit TFrmCadastroPessoas(QWidget* parent = nullptr);
    ~TFrmCadastroPessoas() override;

    static DefinicaoCadastro definicaoPessoas();
    static QString sqlListaCliente();

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnCancelarClick() override;
    void FormClose() override;

    void cbbTipMatClick();
    void cxButton7Click(); // Pesquisar Cliente
    void cxButton8Click(); // Listar Todos
    void cxButton1Click(); // Mesmo Endereço
    void cxButton2Click(); // Desbloquear
    void btnExcelClick();

    // Phones and web contacts.
    void TabComunicacaoWEBShow();
    void TabTelefonesShow();
    void ExibirComunicacaoWEB(qint64 codigoPessoa);
    void ExibirTelefones(qint64 codigoPessoa);
    void cxButton3Click(); // web contact Adicionar
    void cxButton4Click(); // web contact Remover
    void cxButton5Click(); // phone Adicionar
    void cxButton6Click(); // phone Remover

protected:
    void limparCampos() override;
    QWidget* primeiroCampo() const override;
    void validar() override;
    bool confirmarGravacao() override;
    void gravar() override;

private:
    void montarAbas();
    void configurarGrades();
    void vincularCampos();
    void conectar();
    void aoTrocarAbaPessoa(int indice);
    void zerarContadorChaves();
    void executarNaAuxiliar(const QString& sql, const std::function<void(TQuery&)>& parametros);

    std::unique_ptr<Ui::TFrmCadastroPessoas> form;
    QToolButton* btnExcel;
    // The window's own queries: the two contact lists and the auxiliary one for the lookup
    // lists, the key counter reset and the contact adds and removes.
    TConsultaLista* QryComWEB;
    TConsultaLista* QryTel;
    std::unique_ptr<TQuery> QryAuxiliar;
    // The client each contact list was last filled for (0 before the first filling).
    qint64 m_clienteComWEB = 0;
    qint64 m_clienteTel = 0;
};
