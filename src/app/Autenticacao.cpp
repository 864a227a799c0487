#include "Autenticacao.h"

#include "Erro.h"
#include "Senha.h"
#include "TDmDados.h"

#include <QList>
#include <optional>

namespace {

struct UsuarioCadastrado {
    qint64 codigo = 0;
    QString login;
    QString senha;
    bool senhaNula = false;
    QString ativo;
};

QList<UsuarioCadastrado> usuariosComLogin(TDmDados& dm, const QString& login) {
    TQuery& q = dm.QryDados;
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral(
        "SELECT cod_usu, login, senha, flg_atv FROM usuario WHERE login =:login ORDER BY cod_usu"));
    q.setText(QStringLiteral("login"), login);
    q.open();
    QList<UsuarioCadastrado> usuarios;
    for (; !q.eof(); q.next()) {
        UsuarioCadastrado u;
        u.codigo = q.asInteger(QStringLiteral("cod_usu"));
        u.login = q.asString(QStringLiteral("login"));
        u.senhaNula = q.isNull(QStringLiteral("senha"));
        u.senha = q.asString(QStringLiteral("senha"));
        u.ativo = q.asString(QStringLiteral("flg_atv"));
        usuarios << u;
    }
    return usuarios;
}

QString semBrancosFinais(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.left(fim);
}

// A clear-text password of an older database was compared by the database itself, which
// ignores trailing blanks (a CHAR column pads with them); hashes are compared exactly.
bool senhaDoUsuarioConfere(const UsuarioCadastrado& u, const QString& senha) {
    if (u.senhaNula)
        return false;
    if (ehHashSenha(u.senha))
        return senhaConfere(u.senha, senha);
    return semBrancosFinais(u.senha) == semBrancosFinais(senha);
}

std::optional<UsuarioCadastrado> primeiroQueConfere(const QList<UsuarioCadastrado>& usuarios,
                                                    const QString& senha) {
    for (const UsuarioCadastrado& u : usuarios)
        if (senhaDoUsuarioConfere(u, senha))
            return u;
    return std::nullopt;
}

void guardarHash(TDmDados& dm, qint64 codigo, const QString& senha) {
    TQuery& q = dm.QryDados;
    FecharAoSair fechar(q);
    q.setSQL(QStringLiteral("UPDATE usuario SET senha =:senha WHERE cod_usu =:cod_usu"));
    q.setText(QStringLiteral("senha"), gerarHashSenha(senha));
    q.setInteger(QStringLiteral("cod_usu"), codigo);
    q.execSQL();
}

} // namespace

QString AutenticarUsuario(TDmDados& dm, const QString& login, const QString& senha) {
    const std::optional<UsuarioCadastrado> usuario =
        primeiroQueConfere(usuariosComLogin(dm, login), senha);
    if (!usuario)
        throw ErroAplicacao(QStringLiteral("Usuário não encontrado!"));
    // Once the clear text is known to be right, it need not stay on disk a moment longer,
    // whether or not this user may come in.
    if (!ehHashSenha(usuario->senha))
        guardarHash(dm, usuario->codigo, senha);
    if (usuario->ativo == QLatin1String("N"))
        throw ErroAplicacao(
            QStringLiteral("Este usuário foi desativado pelo Administrador do Sistema."));
    return usuario->login;
}
