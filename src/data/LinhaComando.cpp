/*
 * Turns the arguments into option/value pairs and runs the modes that need no window: printing the
 * help text, or creating a new database from the required options and a password taken from the
 * environment or standard input. lerOpcoesLinhaComando reads the same pairs for a normal start and
 * ignores malformed options. executarModoLinhaComando answers 0 on success, 1 when creation fails
 * and 2 for a missing or valueless option, or nothing so that the program starts as usual.
 */
#include "LinhaComando.h"

#include "CriacaoBanco.h"
#include "Erro.h"
#include "uFuncoes.h"

#include <QHash>

#include <termios.h>
#include <unistd.h>

namespace {

const char* const kAjuda =
    "Uso: tolvaro [--database TEXTO] [--config ARQUIVO]\n"
    "     tolvaro --create-database ARQUIVO --company-name TEXTO --trade-name TEXTO\n"
    "             --company-type F|J --company-document TEXTO --payment-place TEXTO\n"
    "             --city TEXTO --state UF --admin-name TEXTO --admin-login TEXTO\n"
    "\n"
    "  --database TEXTO    banco de dados: arquivo local ou servidor:/caminho\n"
    "  --config ARQUIVO    arquivo de configuração (padrão: Config.ini junto ao programa)\n"
    "  --create-database   cria um novo banco de dados com a empresa e o primeiro usuário;\n"
    "                      a senha do usuário vem da variável TOLVARO_ADMIN_PASSWORD ou,\n"
    "                      sem ela, da primeira linha da entrada padrão\n"
    "  --help              mostra esta ajuda\n";

// Each of these must be present and not blank. They are checked in this order, so the first one
// missing is the one reported.
const char* const kOpcoesCriacao[] = {
    "--create-database", "--company-name", "--trade-name", "--company-type", "--company-document",
    "--payment-place",   "--city",         "--state",      "--admin-name",   "--admin-login"};

// "--name value" and "--name=value" pairs.
QHash<QString, QString> lerPares(const QStringList& argumentos, QString* erro) {
    QHash<QString, QString> pares;
    // Index 0 is the program itself and is skipped. A word without "--" that no option consumed is
    // ignored. A repeated option keeps its last value, since insert replaces.
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString& arg = argumentos[i];
        if (!arg.startsWith(QLatin1String("--")))
            continue;
        const int igual = arg.indexOf(QLatin1Char('='));
        // With '=' the text splits at the first one, so "--city=Rio=X" gives "--city" → "Rio=X".
        // Without it the next argument is taken as the value even if it starts with "--": "--city
        // --state SP" sets --city to "--state" and drops "SP". Only the last valueless option's
        // message survives in erro, and that option gets no entry.
        if (igual > 0) {
            pares.insert(arg.left(igual), arg.mid(igual + 1));
        } else if (arg == QLatin1String("--help")) {
            pares.insert(arg, QString());
        } else if (i + 1 < argumentos.size()) {
            pares.insert(arg, argumentos[++i]);
        } else if (erro) {
            *erro = QStringLiteral("A opção %1 exige um valor.").arg(arg);
        }
    }
    return pares;
}

// The first user's password from standard input: the operator is told what is awaited, and on
// a terminal the typing is not shown.
QString lerSenha(QTextStream& entrada, QTextStream& erros) {
    erros << "Senha do primeiro usuário (não aparece ao digitar; termine com Enter): ";
    erros.flush();
    // The terminal settings are changed only when they could be read, because the same copy is
    // what restores them after the line is read.
    termios antes{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios semEco = antes;
        // Only echo is turned off, so line editing and Enter still work as usual.
        semEco.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }
    const QString senha = entrada.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        // The Enter typed was not echoed, so the newline is written here to keep the next message
        // off the prompt line.
        erros << "\n";
    }
    return senha;
}

int criarBanco(const QHash<QString, QString>& pares, QTextStream& entrada, QTextStream& saida,
               QTextStream& erros) {
    for (const char* opcao : kOpcoesCriacao) {
        // Whitespace-only counts as missing. The values copied below are still the untrimmed
        // originals.
        if (pares.value(QLatin1String(opcao)).trimmed().isEmpty()) {
            erros << "Opção obrigatória ausente: " << opcao << "\n";
            return 2;
        }
    }
    DadosNovoBanco d;
    d.arquivo = pares.value(QStringLiteral("--create-database"));
    d.nomeEmpresa = pares.value(QStringLiteral("--company-name"));
    d.nomeFantasia = pares.value(QStringLiteral("--trade-name"));
    d.tipoEmpresa = pares.value(QStringLiteral("--company-type"));
    d.documentoEmpresa = pares.value(QStringLiteral("--company-document"));
    d.localPagamento = pares.value(QStringLiteral("--payment-place"));
    d.cidade = pares.value(QStringLiteral("--city"));
    d.uf = pares.value(QStringLiteral("--state"));
    d.nomeAdministrador = pares.value(QStringLiteral("--admin-name"));
    d.loginAdministrador = pares.value(QStringLiteral("--admin-login"));
    // A set but empty variable still wins: the password is then empty and standard input is not
    // read.
    if (qEnvironmentVariableIsSet("TOLVARO_ADMIN_PASSWORD"))
        d.senhaAdministrador = qEnvironmentVariable("TOLVARO_ADMIN_PASSWORD");
    else
        d.senhaAdministrador = lerSenha(entrada, erros);
    try {
        // Only ErroAplicacao becomes status 1 with its message. Any other exception leaves this
        // function.
        CriarBancoDados(d);
    } catch (const ErroAplicacao& e) {
        erros << e.mensagem() << "\n";
        return 1;
    }
    saida << "Banco de dados criado: " << d.arquivo << "\n";
    return 0;
}

} // namespace

OpcoesLinhaComando lerOpcoesLinhaComando(const QStringList& argumentos) {
    // No error text is asked for, so a trailing option without a value is ignored here.
    const QHash<QString, QString> pares = lerPares(argumentos, nullptr);
    OpcoesLinhaComando opcoes;
    opcoes.banco = pares.value(QStringLiteral("--database"));
    opcoes.config = pares.value(QStringLiteral("--config"));
    // DefinirArquivoConfig is called only when --config gave a non-empty value.
    if (!opcoes.config.isEmpty())
        DefinirArquivoConfig(opcoes.config);
    return opcoes;
}

std::optional<int> executarModoLinhaComando(const QStringList& argumentos, QTextStream& entrada,
                                            QTextStream& saida, QTextStream& erros) {
    QString erro;
    const QHash<QString, QString> pares = lerPares(argumentos, &erro);
    // --help is handled before any parse error is checked, so "--help --city" still prints the
    // help and exits with 0.
    if (pares.contains(QStringLiteral("--help"))) {
        saida << QString::fromUtf8(kAjuda);
        return 0;
    }
    // The raw arguments are also checked because a trailing "--create-database" with no value
    // never enters pares. It still reaches the error below and exits with 2.
    if (!argumentos.contains(QStringLiteral("--create-database")) &&
        !pares.contains(QStringLiteral("--create-database")))
        return std::nullopt;
    if (!erro.isEmpty()) {
        erros << erro << "\n";
        return 2;
    }
    return criarBanco(pares, entrada, saida, erros);
}
