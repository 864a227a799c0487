/*
 * Creates a new local database from what the operator entered. The data is trimmed and validated,
 * the file's folder is made, and an empty database is created through the Firebird client. Then,
 * on a fresh connection, the schema statements, the list indexes and the starting rows (banks,
 * three lookup entries, the company and the first user) are written. Any failure after the file
 * exists removes the file and rethrows.
 */
#include "CriacaoBanco.h"

#include "Conexao.h"
#include "Erro.h"
#include "Esquema.h"
#include "IndicesListas.h"
#include "Senha.h"
#include "TQuery.h"
#include "Transacao.h"
#include "uFuncoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "StatusFirebird.h"

namespace {

// Firebird has no client call to create a database other than the CREATE DATABASE
// statement run outside any attachment.
void criarArquivoVazio(const QString& caminho) {
    // Single quotes are doubled so a path such as a'b stays one SQL string literal.
    QString literal = caminho;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 "
                                          "DEFAULT CHARACTER SET UTF8")
                               .arg(literal)
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With db and tr both 0, CREATE DATABASE fills db with the new attachment, which is then
    // detached; a failure throws with the client's status text.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        throw ErroAplicacao(QStringLiteral("Não foi possível criar o banco de dados %1: %2")
                                .arg(caminho, textoStatusFirebird(status)));
    isc_detach_database(status, &db);
}

void inserirTabela(TQuery& q, const QString& grupo, const QString& descricao) {
    q.setSQL(QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES (:nom_tab, :dsc_tab)"));
    q.setText(QStringLiteral("nom_tab"), grupo);
    q.setText(QStringLiteral("dsc_tab"), descricao);
    q.execSQL();
}

qint64 codigoDaTabela(TQuery& q, const QString& grupo) {
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral("SELECT MIN(cod_tab) AS cod FROM tabela WHERE nom_tab =:nom_tab"));
    q.setText(QStringLiteral("nom_tab"), grupo);
    q.open();
    // MIN picks the lowest code when the group has more than one row.
    return q.asInteger(QStringLiteral("cod"));
}

void preencherDados(TConexao& conexao, const DadosNovoBanco& d) {
    TQuery q(conexao);
    // The schema statements run outside any explicit transaction, so each commits as it executes,
    // before the indexes are created over them.
    for (const QString& instrucao : instrucoesEsquema()) {
        q.setSQL(instrucao);
        q.execSQL();
    }
    criarIndicesAusentes(conexao);

    // The starting rows are committed together at confirmar below; on any failure the caller
    // deletes the whole file anyway.
    Transacao transacao(conexao);
    for (const auto& [codigo, nome] : bancosBrasileiros()) {
        q.setSQL(
            QStringLiteral("INSERT INTO banco (cod_ban, dsc_ban) VALUES (:cod_ban, :dsc_ban)"));
        q.setInteger(QStringLiteral("cod_ban"), codigo);
        q.setText(QStringLiteral("dsc_ban"), nome);
        q.execSQL();
    }
    inserirTabela(q, QStringLiteral("TIPO DE PESSOA"), QStringLiteral("CLIENTE"));
    inserirTabela(q, QStringLiteral("ATIVIDADE/PROFISSÃO"), QStringLiteral("OUTRAS"));
    inserirTabela(q, QStringLiteral("CARGOS"), QStringLiteral("ADMINISTRADOR"));

    // Fields the form does not ask for are stored as empty text, and the discount, fine and
    // interest values as 0.
    q.setSQL(QStringLiteral(
        "INSERT INTO empresa (flg_tip_mat, num_doc, num_ie, nom_emp, nom_fan, num_cep, dsc_end,"
        " dsc_bai, dsc_cid, dsc_uf, email, site, num_tel, num_cel, vlr_dsc, tip_dsc, vlr_mul,"
        " tip_mul, vlr_jur, tip_jur, dsc_loc_pagto) VALUES (:flg_tip_mat, :num_doc, '',"
        " :nom_emp, :nom_fan, '', '', '', :dsc_cid, :dsc_uf, '', '', '', '', 0, '', 0, '', 0, '',"
        " :dsc_loc_pagto)"));
    q.setText(QStringLiteral("flg_tip_mat"), d.tipoEmpresa.toUpper());
    // Only digits reach formatarDocumento, e.g. the digits 12345678000199 with type J become
    // 12.345.678/0001-99.
    q.setText(QStringLiteral("num_doc"),
              formatarDocumento(d.tipoEmpresa.toUpper(), RemoverCaracteres(d.documentoEmpresa)));
    q.setText(QStringLiteral("nom_emp"), d.nomeEmpresa.toUpper());
    q.setText(QStringLiteral("nom_fan"), d.nomeFantasia.toUpper());
    q.setText(QStringLiteral("dsc_cid"), d.cidade.toUpper());
    q.setText(QStringLiteral("dsc_uf"), d.uf.toUpper());
    q.setText(QStringLiteral("dsc_loc_pagto"), d.localPagamento.toUpper());
    q.execSQL();

    // The CARGOS row inserted above (ADMINISTRADOR) becomes the first user's role; it is read
    // inside the open transaction.
    const qint64 cargo = codigoDaTabela(q, QStringLiteral("CARGOS"));
    // The CPF and phone go in as empty masks, and the user is stored as active ('S').
    q.setSQL(QStringLiteral(
        "INSERT INTO usuario (nom_usu, login, senha, num_cpf, num_tel, flg_atv, cod_tab_car)"
        " VALUES (:nom_usu, :login, :senha, '   .   .   -  ', '(  )    -    ', 'S', "
        ":cod_tab_car)"));
    q.setText(QStringLiteral("nom_usu"), d.nomeAdministrador.toUpper());
    q.setText(QStringLiteral("login"), d.loginAdministrador.toUpper());
    // The login dialog turns what the operator types into upper case, so that is what
    // the hash must be made of.
    q.setText(QStringLiteral("senha"), gerarHashSenha(d.senhaAdministrador.toUpper()));
    q.setInteger(QStringLiteral("cod_tab_car"), cargo);
    q.execSQL();

    transacao.confirmar();
}

bool documentoValido(const QString& tipo, const QString& digitos) {
    // Any non-digit fails at once; type F needs 11 digits and a valid CPF, and any other type
    // needs 14 digits and a valid CNPJ.
    for (const QChar c : digitos)
        if (!c.isDigit())
            return false;
    if (tipo == QLatin1String("F"))
        return digitos.size() == 11 && ValidarCPF(digitos);
    return digitos.size() == 14 && ValidarCNPJ(digitos);
}

} // namespace

QString formatarDocumento(const QString& tipo, const QString& digitos) {
    if (tipo == QLatin1String("F") && digitos.size() == 11)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(digitos.mid(0, 3), digitos.mid(3, 3), digitos.mid(6, 3), digitos.mid(9, 2));
    if (tipo == QLatin1String("J") && digitos.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(digitos.mid(0, 2), digitos.mid(2, 3), digitos.mid(5, 3), digitos.mid(8, 4),
                 digitos.mid(12, 2));
    // A wrong length or an unknown type returns the digits unformatted.
    return digitos;
}

DadosNovoBanco aparar(const DadosNovoBanco& d) {
    DadosNovoBanco a = d;
    // senhaAdministrador is left out, so spaces around a password are kept.
    for (QString* campo :
         {&a.arquivo, &a.nomeEmpresa, &a.nomeFantasia, &a.tipoEmpresa, &a.documentoEmpresa,
          &a.localPagamento, &a.cidade, &a.uf, &a.nomeAdministrador, &a.loginAdministrador})
        *campo = campo->trimmed();
    return a;
}

QString validarDadosNovoBanco(const DadosNovoBanco& dados) {
    const DadosNovoBanco d = aparar(dados);
    // The fields are listed in form order, so the first missing one in that order is the one
    // reported.
    const struct {
        const QString& valor;
        const char* nome;
        int maximo; // characters the column holds; 0: no column
    } campos[] = {
        {d.arquivo, "o arquivo do banco de dados", 0},
        {d.nomeEmpresa, "a razão social da empresa", 60},
        {d.nomeFantasia, "o nome fantasia da empresa", 60},
        {d.tipoEmpresa, "o tipo de cadastro da empresa (F ou J)", 0},
        {d.documentoEmpresa, "o CPF/CNPJ da empresa", 0},
        {d.localPagamento, "o local de pagamento", 100},
        {d.cidade, "a cidade", 60},
        {d.uf, "o estado (UF)", 0},
        {d.nomeAdministrador, "o nome do primeiro usuário", 60},
        {d.loginAdministrador, "o login do primeiro usuário", 20},
        {d.senhaAdministrador, "a senha do primeiro usuário", 20},
    };
    // Trimmed again so the password, which aparar leaves as typed, counts as missing when it holds
    // only spaces.
    for (const auto& campo : campos)
        if (campo.valor.trimmed().isEmpty())
            return QStringLiteral("Informe %1.").arg(QString::fromUtf8(campo.nome));
    for (const auto& campo : campos)
        if (campo.maximo > 0 && campo.valor.size() > campo.maximo) {
            QString nome = QString::fromUtf8(campo.nome);
            // Capitalises the first letter, since the names are written to follow "Informe".
            nome[0] = nome[0].toUpper();
            return QStringLiteral("%1 tem no máximo %2 caracteres (foram informados %3).")
                .arg(nome)
                .arg(campo.maximo)
                .arg(campo.valor.size());
        }

    const QString tipo = d.tipoEmpresa.toUpper();
    if (tipo != QLatin1String("F") && tipo != QLatin1String("J"))
        return QStringLiteral("O tipo de cadastro da empresa deve ser F (CPF) ou J (CNPJ).");
    if (!documentoValido(tipo, RemoverCaracteres(d.documentoEmpresa)))
        return tipo == QLatin1String("F") ? QStringLiteral("O CPF informado é inválido")
                                          : QStringLiteral("O CNPJ informado é inválido");
    if (d.uf.size() != 2)
        return QStringLiteral("O estado (UF) deve ter duas letras.");
    // A text such as srv:/d.fdb is refused: only a local file can be created here.
    if (ehBancoServidor(d.arquivo))
        return QStringLiteral("Informe um arquivo local para o novo banco de dados.");
    // An existing file is never touched, so a database already there cannot be overwritten.
    if (QFileInfo::exists(d.arquivo))
        return QStringLiteral("O arquivo %1 já existe; nada foi alterado.").arg(d.arquivo);
    return {};
}

void CriarBancoDados(const DadosNovoBanco& informados) {
    const DadosNovoBanco dados = aparar(informados);
    // Validation receives already trimmed data, and the trimmed values are the ones used from here
    // on.
    const QString problema = validarDadosNovoBanco(dados);
    if (!problema.isEmpty())
        throw ErroAplicacao(problema);

    // Relative paths resolve against the current directory; mkpath also succeeds when the folder
    // already exists.
    const QString caminho = QFileInfo(dados.arquivo).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        throw ErroAplicacao(QStringLiteral("Não foi possível criar a pasta de %1.").arg(caminho));
    criarArquivoVazio(caminho);
    try {
        ParametrosConexao parametros;
        parametros.banco = caminho;
        // The new file's default character set is UTF8, so abrir keeps Qt's driver.
        TConexao conexao(parametros);
        conexao.abrir();
        preencherDados(conexao, dados);
        conexao.fechar();
    } catch (...) {
        // The file is removed whatever failed after its creation, including a failure to open it,
        // and the same exception is rethrown.
        QFile::remove(caminho);
        throw;
    }
}
