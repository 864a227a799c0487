#include "TConsultaLista.h"

#include "Erro.h"
#include "ErroBanco.h"
#include "FormatoNumero.h"
#include "IndicesListas.h"
#include "Mensagens.h"
#include "TDmDados.h"
#include "TextoBusca.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>

#include <algorithm>

namespace {

QVariant valorParametro(const QVariant& v) {
    // A null QString would bind as NULL; an empty text stays an empty text.
    if (v.typeId() == QMetaType::QString && v.toString().isNull() && !v.isNull())
        return QString(QLatin1String(""));
    return v;
}

bool ehTexto(const QSqlField& f) {
    return f.metaType().id() == QMetaType::QString;
}

bool ehInteiro(const QSqlField& f) {
    return tipoInteiro(f.metaType().id());
}

// Two values of one column in the database's order (nulls are placed by the caller).
int compararValores(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString());
    if (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

TConsultaLista::TConsultaLista(QObject* parent) : QAbstractTableModel(parent) {}

TConsultaLista::~TConsultaLista() = default;

void TConsultaLista::definirChave(const QString& coluna) {
    m_chave = coluna;
}

void TConsultaLista::setSQL(const QString& sql) {
    close();
    m_sql = sql;
    m_sqlContinuacao.clear();
    m_parametros.clear();
}

void TConsultaLista::setValue(const QString& parametro, const QVariant& valor) {
    const QString nome = marcadorParametro(parametro);
    for (auto& p : m_parametros)
        if (p.first.compare(nome, Qt::CaseInsensitive) == 0) {
            p.second = valorParametro(valor);
            return;
        }
    m_parametros.append({nome, valorParametro(valor)});
}

TConexao& TConsultaLista::conexao() const {
    return m_conexao ? *m_conexao : DmDados->IBDataBase;
}

QSqlQuery TConsultaLista::executar(const QString& sql,
                                   const QList<QPair<QString, QVariant>>& extras,
                                   bool soParaFrente) const {
    QSqlQuery q(conexao().banco());
    q.setForwardOnly(soParaFrente);
    if (!q.prepare(sql))
        lancarErroBanco(q.lastError());
    for (const auto& [nome, valor] : m_parametros)
        q.bindValue(nome, valor);
    for (const auto& [nome, valor] : extras)
        q.bindValue(nome, valor);
    if (!q.exec())
        lancarErroBanco(q.lastError());
    return q;
}

QList<TConsultaLista::Linha> TConsultaLista::lerLinhas(QSqlQuery& q, int maximo) {
    QList<Linha> linhas;
    const int colunas = m_colunas.count();
    while (linhas.size() < maximo && q.next()) {
        Linha l;
        l.reserve(colunas);
        for (int c = 0; c < colunas; ++c)
            l.append(valorDaColuna(m_colunas.field(c), q.value(c)));
        linhas.append(std::move(l));
    }
    // Firebird may report an error only when rows are fetched.
    if (q.lastError().isValid())
        lancarErroBanco(q.lastError());
    return linhas;
}

// A trailing "ORDER BY a [ASC|DESC], t.b ..." of plain column names: the list can be read a
// page at a time. Anything else (expressions, positions, no order) is read from one cursor.
bool TConsultaLista::analisarOrdem() {
    m_ordem.clear();
    static const QRegularExpression ordemFinal(QStringLiteral("\\border\\s+by\\s+([^()']+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString texto = m_sql.trimmed();
    const QRegularExpressionMatch achado = ordemFinal.match(texto);
    if (!achado.hasMatch())
        return false;
    static const QRegularExpression item(
        QStringLiteral(
            "^(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?([A-Za-z_][A-Za-z0-9_$]*)(?:\\s+(asc|desc))?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& parte : achado.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(parte.trimmed());
        if (!m.hasMatch()) {
            m_ordem.clear();
            return false;
        }
        m_ordem.append({m.captured(1),
                        m.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0});
    }
    m_base = texto.left(achado.capturedStart());
    return true;
}

QList<TConsultaLista::Ordem> TConsultaLista::ordemCompleta() const {
    QList<Ordem> ordem = m_ordem;
    const auto acrescentar = [&ordem](const QString& coluna) {
        for (const Ordem& o : ordem)
            if (o.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
                return;
        ordem.append({coluna, true});
    };
    for (const QString& c : m_desempate)
        acrescentar(c);
    if (m_desempate.isEmpty())
        acrescentar(m_chave);
    return ordem;
}

QString TConsultaLista::clausulaOrdem(bool frente) const {
    QStringList partes;
    for (const Ordem& o : ordemCompleta())
        partes << QStringLiteral("t.%1 %2").arg(
            o.coluna, o.crescente == frente ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    return partes.join(QStringLiteral(", "));
}

// Rows after (frente) or before `limite` in the list's order, as a condition on the derived
// table t. Firebird puts nulls first in an ascending order and last in a descending one. The
// column references go through COALESCE so that the database keeps to the index of the order
// instead of gathering every row above a key; the leading column's bound is added by pagina().
QString TConsultaLista::condicao(bool frente, const Linha& limite, bool inclusive,
                                 QList<QPair<QString, QVariant>>& extras, bool comNulos) const {
    const QList<Ordem> ordem = ordemCompleta();
    // With tie-breaking columns the key is not part of the order: rows that tie on all of them
    // come again and are dropped by key.
    QString resto =
        (inclusive || !m_desempate.isEmpty()) ? QStringLiteral("1=1") : QStringLiteral("1=0");
    for (qsizetype i = ordem.size() - 1; i >= 0; --i) {
        const Ordem& o = ordem[i];
        const QVariant v = limite.value(m_indicesOrdem.value(int(i), -1));
        const QString x = QStringLiteral("COALESCE(t.%1, t.%1)").arg(o.coluna);
        const bool nulosAdiante = frente ? !o.crescente : o.crescente;
        if (v.isNull()) {
            resto = nulosAdiante
                        ? QStringLiteral("(%1 IS NULL AND %2)").arg(x, resto)
                        : QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(x, resto);
            continue;
        }
        const QString parametro = QStringLiteral(":lim_%1").arg(i);
        extras.append({parametro, v});
        const QString operador = o.crescente == frente ? QStringLiteral(">") : QStringLiteral("<");
        const QString nulos = nulosAdiante && (comNulos || i > 0)
                                  ? QStringLiteral(" OR %1 IS NULL").arg(x)
                                  : QString();
        resto = QStringLiteral("(%1 %2 %3%4 OR (%1 = %3 AND %5))")
                    .arg(x, operador, parametro, nulos, resto);
    }
    return resto;
}

QString TConsultaLista::textoPagina(bool frente, const QStringList& condicoes, int maximo,
                                    bool buscaNaOrdem) const {
    QString plano;
    if (!m_plano.modelo.isEmpty()) {
        QString caminho =
            QStringLiteral("ORDER ") + (frente ? m_plano.indiceFrente : m_plano.indiceTras);
        if (buscaNaOrdem && !m_plano.indiceBusca.isEmpty())
            caminho += QStringLiteral(" INDEX (%1)").arg(m_plano.indiceBusca);
        plano = QStringLiteral(" PLAN ") + m_plano.modelo.arg(caminho);
    }
    return QStringLiteral("SELECT FIRST %1 * FROM (%2) t%3%4 ORDER BY %5")
        .arg(maximo)
        .arg(m_base,
             condicoes.isEmpty()
                 ? QString()
                 : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")),
             plano, clausulaOrdem(frente));
}

QString TConsultaLista::sqlPrimeiraPagina() const {
    return m_porPaginas ? textoPagina(true, {}, kPagina, false) : m_sql;
}

QString TConsultaLista::sqlContagem() const {
    if (!m_sqlContagem.isEmpty())
        return m_sqlContagem;
    if (!m_sqlContinuacao.isEmpty())
        return QStringLiteral("SELECT (SELECT COUNT(*) FROM (%1)) + (SELECT COUNT(*) FROM (%2)) "
                              "FROM rdb$database")
            .arg(m_sql, m_sqlContinuacao);
    return QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(m_porPaginas ? m_base : m_sql);
}

TConsultaLista::Pagina TConsultaLista::pagina(bool frente, const Linha* limite, int quantidade,
                                              bool inclusive, const Busca& busca) const {
    QList<QPair<QString, QVariant>> valores = busca.valores;
    QStringList condicoes;
    if (!busca.filtro.isEmpty())
        condicoes << busca.filtro;
    const Ordem primeira = ordemCompleta().first();
    const QVariant v0 = limite ? limite->value(m_indicesOrdem.value(0, -1)) : QVariant();
    const bool limitePrimeira = limite && !v0.isNull();
    if (limite) {
        condicoes << condicao(frente, *limite, inclusive, valores, false);
        if (limitePrimeira) {
            // The bound the index walk starts from (nulls of that column are read apart).
            condicoes << QStringLiteral("t.%1 %2 :lim_inicio")
                             .arg(primeira.coluna, primeira.crescente == frente
                                                       ? QStringLiteral(">=")
                                                       : QStringLiteral("<="));
            valores.append({QStringLiteral(":lim_inicio"), v0});
        }
    }
    const auto consultar = [&](const QStringList& onde, int maximo) {
        QSqlQuery q = executar(textoPagina(frente, onde, maximo, busca.naOrdem), valores);
        return const_cast<TConsultaLista*>(this)->lerLinhas(q, maximo);
    };
    Pagina p;
    p.linhas = consultar(condicoes, quantidade);
    const bool nulosAdiante = frente ? !primeira.crescente : primeira.crescente;
    if (limitePrimeira && nulosAdiante && p.linhas.size() < quantidade) {
        // The rows whose first order column is null lie beyond every other row.
        QStringList nulos;
        if (!busca.filtro.isEmpty())
            nulos << busca.filtro;
        nulos << QStringLiteral("t.%1 IS NULL").arg(primeira.coluna);
        p.linhas += consultar(nulos, quantidade - int(p.linhas.size()));
    }
    p.completa = p.linhas.size() >= quantidade;
    return p;
}

int TConsultaLista::compararNaOrdem(const Linha& a, const Linha& b) const {
    const QList<Ordem> ordem = ordemCompleta();
    for (qsizetype i = 0; i < ordem.size(); ++i) {
        const int c = m_indicesOrdem.value(int(i), -1);
        const QVariant x = a.value(c), y = b.value(c);
        int r = 0;
        if (x.isNull() != y.isNull())
            r = x.isNull() ? -1 : 1; // nulls first in ascending order
        else if (!x.isNull())
            r = compararValores(x, y);
        if (r != 0)
            return ordem[i].crescente ? r : -r;
    }
    return 0;
}

qint64 TConsultaLista::chaveDe(const Linha& l) const {
    return l.value(m_indiceChave).toLongLong();
}

void TConsultaLista::guardarChaves(const QList<Linha>& linhas) {
    if (m_indiceChave < 0)
        return;
    for (const Linha& l : linhas)
        m_chaves.insert(chaveDe(l));
}

void TConsultaLista::redefinirJanela(QList<Linha> linhas, bool noInicio, bool noFim) {
    beginResetModel();
    m_linhas = std::move(linhas);
    m_chaves.clear();
    guardarChaves(m_linhas);
    m_noInicio = noInicio;
    m_noFim = noFim;
    if (m_noInicio && m_noFim)
        m_total = int(m_linhas.size());
    endResetModel();
}

void TConsultaLista::abrirPorPaginas() {
    QSqlQuery q = executar(textoPagina(true, {}, kPagina, false), {});
    const QSqlRecord colunas = q.record();
    QList<int> indices;
    for (const Ordem& o : ordemCompleta()) {
        const int i = colunas.indexOf(o.coluna);
        if (i < 0)
            throw ErroAplicacao(QStringLiteral("Coluna de ordem '%1' ausente.").arg(o.coluna));
        indices << i;
    }
    const int chave = colunas.indexOf(m_chave);
    if (chave < 0)
        throw ErroAplicacao(QStringLiteral("Coluna-chave '%1' ausente.").arg(m_chave));
    m_colunas = colunas;
    m_indicesOrdem = indices;
    m_indiceChave = chave;
    QList<Linha> linhas = lerLinhas(q, kPagina);
    const bool fim = linhas.size() < kPagina;
    redefinirJanela(std::move(linhas), true, fim);
}

void TConsultaLista::abrirPorCursor() {
    QSqlQuery q = executar(m_sql, {});
    m_colunas = q.record();
    m_indicesOrdem.clear();
    m_indiceChave = m_chave.isEmpty() ? -1 : m_colunas.indexOf(m_chave);
    QList<Linha> linhas = lerLinhas(q, kPagina);
    bool fim = linhas.size() < kPagina;
    m_cursor = fim ? QSqlQuery() : std::move(q);
    m_continuacaoPendente = !m_sqlContinuacao.isEmpty();
    if (fim && m_continuacaoPendente) {
        // The first statement's rows are the first screen; the continuation is read when the
        // grid asks for more (at once when the first statement gave none).
        if (linhas.isEmpty())
            linhas = lerCursor(kPagina);
        fim = linhas.size() < kPagina && !m_continuacaoPendente;
    }
    redefinirJanela(std::move(linhas), true, fim);
}

// The next rows of the list read from one cursor, going on to the continuation when the list's
// own statement ends; the cursor is dropped at the end of the last statement.
QList<TConsultaLista::Linha> TConsultaLista::lerCursor(int maximo) {
    QList<Linha> linhas;
    while (linhas.size() < maximo) {
        if (!m_cursor.isActive()) {
            if (!m_continuacaoPendente)
                break;
            m_continuacaoPendente = false;
            m_cursor = executar(m_sqlContinuacao, {});
        }
        const QList<Linha> lidas = lerLinhas(m_cursor, maximo - int(linhas.size()));
        linhas += lidas;
        if (linhas.size() < maximo)
            m_cursor = QSqlQuery();
    }
    return linhas;
}

void TConsultaLista::open() {
    close();
    m_total.reset();
    m_porPaginas = !m_chave.isEmpty() && analisarOrdem();
    if (m_porPaginas) {
        try {
            abrirPorPaginas();
        } catch (const ErroAplicacao&) {
            // A text the database will not take as a derived table: read it from one cursor.
            m_porPaginas = false;
        }
    }
    if (!m_porPaginas) {
        try {
            abrirPorCursor();
        } catch (...) {
            redefinirJanela({}, true, true);
            m_total.reset();
            throw;
        }
    }
    m_aberta = true;
    emit aberta();
}

void TConsultaLista::close() {
    if (!m_aberta)
        return;
    m_aberta = false;
    m_total.reset();
    m_cursor = QSqlQuery();
    beginResetModel();
    m_linhas.clear();
    m_chaves.clear();
    m_noInicio = m_noFim = true;
    endResetModel();
}

bool TConsultaLista::isEmpty() const {
    return m_linhas.isEmpty();
}

int TConsultaLista::recordCount() const {
    if (!m_aberta)
        return 0;
    if (!m_total)
        m_total = contar();
    return *m_total;
}

int TConsultaLista::contar() const {
    if (m_noInicio && m_noFim)
        return int(m_linhas.size());
    try {
        QSqlQuery q = executar(sqlContagem(), {});
        if (q.next())
            return q.value(0).toInt();
    } catch (const ErroAplicacao&) {
    }
    // A list text the database will not take as a derived table: count by reading it.
    int n = 0;
    for (const QString& sql : {m_sql, m_sqlContinuacao}) {
        if (sql.isEmpty())
            continue;
        QSqlQuery q = executar(sql, {});
        while (q.next())
            ++n;
    }
    return n;
}

void TConsultaLista::buscarTodas() {
    while (canFetchMore())
        fetchMore();
}

int TConsultaLista::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int TConsultaLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : m_colunas.count();
}

QVariant TConsultaLista::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= m_linhas.size() ||
        (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    return m_linhas[indice.row()].value(indice.column());
}

bool TConsultaLista::canFetchMore(const QModelIndex& pai) const {
    return !pai.isValid() && m_aberta && !m_noFim;
}

void TConsultaLista::fetchMore(const QModelIndex& pai) {
    if (!canFetchMore(pai))
        return;
    QList<Linha> novas;
    // Called by the view while it lays itself out: a failure is reported, never thrown.
    const bool lidas = executarProtegido(nullptr, [&] {
        if (m_porPaginas) {
            const Pagina p = pagina(true, m_linhas.isEmpty() ? nullptr : &m_linhas.last(), kPagina);
            for (const Linha& l : p.linhas)
                if (!m_chaves.contains(chaveDe(l)))
                    novas.append(l);
            m_noFim = !p.completa;
        } else {
            novas = lerCursor(kPagina);
            if (novas.size() < kPagina)
                m_noFim = true;
        }
    });
    if (!lidas)
        m_noFim = true;
    if (novas.isEmpty())
        return;
    const int primeira = int(m_linhas.size());
    beginInsertRows({}, primeira, primeira + int(novas.size()) - 1);
    guardarChaves(novas);
    m_linhas += novas;
    endInsertRows();
    if (m_noInicio && m_noFim)
        m_total = int(m_linhas.size());
}

int TConsultaLista::buscarAntes() {
    if (!podeBuscarAntes() || !m_porPaginas || m_linhas.isEmpty())
        return 0;
    const Pagina p = pagina(false, &m_linhas.first(), kPagina);
    QList<Linha> novas;
    for (const Linha& l : p.linhas)
        if (!m_chaves.contains(chaveDe(l)))
            novas.prepend(l);
    m_noInicio = !p.completa;
    if (!novas.isEmpty()) {
        beginInsertRows({}, 0, int(novas.size()) - 1);
        guardarChaves(novas);
        m_linhas = novas + m_linhas;
        endInsertRows();
    }
    if (m_noInicio && m_noFim)
        m_total = int(m_linhas.size());
    return int(novas.size());
}

void TConsultaLista::ancorarNoInicio() {
    if (!m_aberta || m_noInicio)
        return;
    const Pagina p = pagina(true, nullptr, kPagina);
    redefinirJanela(p.linhas, true, !p.completa);
    emit janelaMovida();
}

void TConsultaLista::ancorarNoFim() {
    if (!m_aberta || m_noFim || !m_porPaginas)
        return;
    const Pagina p = pagina(false, nullptr, kPagina);
    QList<Linha> linhas(p.linhas.rbegin(), p.linhas.rend());
    redefinirJanela(std::move(linhas), !p.completa, true);
    emit janelaMovida();
}

int TConsultaLista::ancorar(const Linha& linha) {
    const Pagina antes = pagina(false, &linha, kPagina / 2);
    const Pagina depois = pagina(true, &linha, kPagina, true);
    QList<Linha> linhas;
    QSet<qint64> vistas;
    for (auto it = antes.linhas.rbegin(); it != antes.linhas.rend(); ++it)
        if (!vistas.contains(chaveDe(*it))) {
            vistas.insert(chaveDe(*it));
            linhas.append(*it);
        }
    for (const Linha& l : depois.linhas)
        if (!vistas.contains(chaveDe(l))) {
            vistas.insert(chaveDe(l));
            linhas.append(l);
        }
    redefinirJanela(std::move(linhas), !antes.completa, !depois.completa);
    emit janelaMovida();
    const qint64 chave = chaveDe(linha);
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        if (chaveDe(m_linhas[i]) == chave)
            return int(i);
    return -1;
}

// ---- incremental search ------------------------------------------------------------------

int TConsultaLista::procurarNaJanela(int coluna, const QString& dobrado, int de, int ate) const {
    for (int i = std::max(0, de); i < ate && i < m_linhas.size(); ++i)
        if (dobrarTexto(m_linhas[i].value(coluna).toString()).startsWith(dobrado))
            return i;
    return -1;
}

int TConsultaLista::localizar(const QString& coluna, const QString& texto, int aPartirDe) {
    const int c = indiceColuna(coluna);
    if (!m_aberta || texto.isEmpty() || c < 0)
        return -1;
    const QString alvo = dobrarTexto(texto);
    const int inicio = std::clamp(aPartirDe, 0, int(m_linhas.size()));
    int achada = procurarNaJanela(c, alvo, inicio, int(m_linhas.size()));
    if (achada >= 0)
        return achada;
    if (!m_noFim) {
        if (m_porPaginas) {
            if (const auto linha = procurarNoBanco(c, texto, &m_linhas.last()))
                return ancorar(*linha);
        } else {
            while (canFetchMore()) {
                const int antes = int(m_linhas.size());
                fetchMore();
                achada = procurarNaJanela(c, alvo, antes, int(m_linhas.size()));
                if (achada >= 0)
                    return achada;
            }
        }
    }
    // Again from the top of the list.
    if (!m_noInicio && m_porPaginas) {
        const auto linha = procurarNoBanco(c, texto, nullptr);
        if (!linha)
            return -1;
        if (m_linhas.isEmpty() || compararNaOrdem(*linha, m_linhas.first()) < 0)
            return ancorar(*linha);
    }
    return procurarNaJanela(c, alvo, 0, inicio);
}

// The text of `campo` as the search compares it in the database: without accents or case through
// the column's collation where the column comes from a table (the same expression as the index of
// the clients' names without accents), upper case otherwise.
QString TConsultaLista::expressaoBusca(const QSqlField& campo) const {
    const QString coluna = QStringLiteral("t.") + campo.name();
    if (campo.tableName().isEmpty())
        return QStringLiteral("UPPER(%1)").arg(coluna);
    return expressaoSemAcento(conexao(), campo.tableName(), campo.name(), QStringLiteral("t"));
}

// The first row after `depois` (from the top without it), in the list's order, whose text in
// `coluna` starts with `texto`, accents and case aside: one statement, which walks the order's
// index from that row on and tests each row it passes.
std::optional<TConsultaLista::Linha>
TConsultaLista::procurarNoBanco(int coluna, const QString& texto, const Linha* depois) {
    const QSqlField campo = m_colunas.field(coluna);
    Busca busca;
    if (ehTexto(campo)) {
        const QString expressao = expressaoBusca(campo);
        busca.filtro = expressao + QStringLiteral(" STARTING WITH :busca");
        busca.valores.append(
            {QStringLiteral(":busca"), expressao.startsWith(u"UPPER(") ? texto.toUpper() : texto});
    } else if (ehInteiro(campo)) {
        busca.filtro =
            QStringLiteral("CAST(t.%1 AS VARCHAR(30)) STARTING WITH :busca").arg(campo.name());
        busca.valores.append({QStringLiteral(":busca"), texto});
    } else {
        return std::nullopt;
    }
    const bool naOrdem = !m_indicesOrdem.isEmpty() && coluna == m_indicesOrdem.first() &&
                         m_ordem.first().crescente && ehTexto(campo);
    if (naOrdem && !busca.filtro.startsWith(u"UPPER(")) {
        // Every text that reads as `texto` sorts at or after its upper-case form without accents
        // (lower case and accented letters come after the upper-case ones in the Windows code page
        // and in Unicode alike): the walk starts there when that lies beyond `depois`.
        const QString piso = dobrarTexto(texto);
        busca.naOrdem = true;
        if (!depois || compararValores(depois->value(coluna), piso) < 0) {
            depois = nullptr;
            busca.filtro += QStringLiteral(" AND t.%1 >= :piso").arg(campo.name());
            busca.valores.append({QStringLiteral(":piso"), piso});
        }
    }
    const Pagina p = pagina(true, depois, 1, false, busca);
    if (p.linhas.isEmpty())
        return std::nullopt;
    return p.linhas.first();
}

int TConsultaLista::indiceColuna(const QString& coluna) const {
    return m_colunas.indexOf(coluna);
}

QVariant TConsultaLista::valor(int linha, const QString& coluna) const {
    const int c = indiceColuna(coluna);
    if (c < 0 || linha < 0 || linha >= m_linhas.size())
        return {};
    return m_linhas[linha].value(c);
}
