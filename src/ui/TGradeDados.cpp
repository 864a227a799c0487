/*
 * Shows a TConsultaLista as a read-only grid. ModeloGrade maps query rows to grid rows, adds one
 * trailing column for the key field and, with grouping, caption rows before each new group value;
 * it follows the query's resets and row inserts, so rows the query reads later reach the view as
 * inserts. TabelaGrade is the view: fixed sizes, type-ahead search on one column, a hook run
 * before movement keys, and a text painted when there are no rows. TGradeDados joins both, sizes
 * columns and spans captions after each model reset, keeps a count label under one column that is
 * computed only after a paint, moves the query's window at its ends, and translates the focused
 * grid row to query row, key and field values.
 */
#include "TGradeDados.h"

#include "FormatoNumero.h"
#include "Mensagens.h"
#include "TConsultaLista.h"
#include "TamanhoJanela.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSqlRecord>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

bool ehNumero(const QVariant& v) {
    return tipoNumerico(v.typeId());
}

bool ehFracionario(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Text of one cell: numbers in the column's display format (Brazilian separators), dates
// as day/month/year, everything else as the database gives it.
QString textoValor(const QVariant& v, const QString& formato) {
    // Null and invalid values show as an empty cell, whatever the column format.
    if (v.isNull() || !v.isValid())
        return QString();
    // A column format applies to any value that converts to double, text holding digits included;
    // the other branches run only when there is no format or the conversion fails.
    if (!formato.isEmpty()) {
        bool ok = false;
        const double numero = v.toDouble(&ok);
        if (ok)
            return formatarNumero(formato, numero);
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(kFormatoData);
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // A date-time at midnight is taken as a plain date and shows without its time.
        return dt.time() == QTime(0, 0) ? dt.date().toString(kFormatoData)
                                        : dt.toString(kFormatoData + QStringLiteral(" hh:mm:ss"));
    }
    if (ehFracionario(v))
        return formatarNumero(QStringLiteral("0.##########"), v.toDouble());
    return v.toString();
}

} // namespace

// ---------------------------------------------------------------------------------------
// ModeloGrade

ModeloGrade::ModeloGrade(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloGrade::definirConsulta(TConsultaLista* consulta) {
    // The reset begins before the old query is disconnected and the new one mapped, so the view
    // never sees rows from a half-switched model.
    beginResetModel();
    if (m_consulta)
        disconnect(m_consulta, nullptr, this, nullptr);
    m_consulta = consulta;
    if (m_consulta) {
        connect(m_consulta, &QAbstractItemModel::modelAboutToBeReset, this,
                &ModeloGrade::aoReiniciarFonte);
        connect(m_consulta, &QAbstractItemModel::modelReset, this, &ModeloGrade::aoReiniciadaFonte);
        connect(m_consulta, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int primeira, int ultima) {
                    antesDeInserir(primeira, ultima);
                });
        connect(m_consulta, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int primeira, int ultima) {
                    acrescentar(primeira, ultima);
                });
        // A destroyed query is dropped inside a reset, so the view goes empty rather than reading
        // a deleted object.
        connect(m_consulta, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_consulta = nullptr;
            reconstruir();
            endResetModel();
        });
    }
    reconstruir();
    endResetModel();
}

void ModeloGrade::definirColunas(const QList<ColunaGrade>& colunas, const QString& chave) {
    beginResetModel();
    m_colunas = colunas;
    m_chave = chave;
    reconstruir();
    endResetModel();
}

void ModeloGrade::definirAgrupamento(const QString& campo, const QString& titulo) {
    beginResetModel();
    m_grupo = campo;
    m_tituloGrupo = titulo;
    m_agrupado = !campo.isEmpty();
    reconstruir();
    endResetModel();
}

void ModeloGrade::aoReiniciarFonte() {
    if (m_emReinicio)
        return;
    m_emReinicio = true;
    beginResetModel();
}

void ModeloGrade::aoReiniciadaFonte() {
    // The map is rebuilt even when no reset was begun here, and endResetModel runs only for a
    // begun one.
    reconstruir();
    if (m_emReinicio) {
        m_emReinicio = false;
        endResetModel();
    }
}

void ModeloGrade::reconstruir() {
    // Every derived table is emptied first, so with no query the model has zero rows and the key
    // column maps to nothing.
    m_colunasFonte.clear();
    m_colunaGrupoFonte = -1;
    m_linhas = 0;
    m_mapa.clear();
    m_posicaoFonte.clear();
    m_grupos.clear();
    m_ultimoGrupo.clear();
    if (!m_consulta)
        return;
    for (const ColunaGrade& c : m_colunas)
        m_colunasFonte.push_back(m_consulta->indiceColuna(c.campo));
    m_colunasFonte.push_back(m_chave.isEmpty() ? -1 : m_consulta->indiceColuna(m_chave));
    if (m_agrupado)
        m_colunaGrupoFonte = m_consulta->indiceColuna(m_grupo);
    const int disponiveis = m_consulta->rowCount();
    // The whole loaded range is mapped in one pass, starting a new group at the first row.
    if (disponiveis > 0)
        mapear(0, disponiveis - 1);
}

// Appends query rows to the grid rows; with grouping a caption row goes before the first
// row of every new value of the grouping column.
void ModeloGrade::mapear(int primeiraFonte, int ultimaFonte) {
    if (!m_agrupado) {
        // Without grouping grid rows equal query rows, so only the count is kept, assuming rows
        // 0..ultimaFonte are all loaded.
        m_linhas = ultimaFonte + 1;
        return;
    }
    for (int f = primeiraFonte; f <= ultimaFonte; ++f) {
        const QString grupo = valorGrupo(f);
        // An empty map opens a group even when the first value equals the cleared m_ultimoGrupo,
        // so the first row always gets a caption.
        if (m_mapa.empty() || grupo != m_ultimoGrupo) {
            m_grupos.append(grupo);
            m_ultimoGrupo = grupo;
            // Captions are stored as negatives: group k in m_grupos is -(k+1). Groups A, A, B give
            // m_mapa [-1, 0, 1, -2, 2] and m_posicaoFonte [1, 2, 4].
            m_mapa.push_back(-int(m_grupos.size()));
        }
        m_posicaoFonte.push_back(int(m_mapa.size()));
        m_mapa.push_back(f);
    }
}

QString ModeloGrade::valorGrupo(int linhaFonte) const {
    return m_colunaGrupoFonte >= 0
               ? m_consulta->data(m_consulta->index(linhaFonte, m_colunaGrupoFonte)).toString()
               : QString();
}

// Rows put before the first one (the list read back towards its top): without grouping the
// grid inserts them as they are; with grouping it starts over.
void ModeloGrade::antesDeInserir(int primeiraFonte, int ultimaFonte) {
    // Only inserts at row 0 into a non-empty grid are handled here; into an empty grid they reach
    // acrescentar as an ordinary append from 0.
    if (m_emReinicio || !m_consulta || primeiraFonte != 0 || rowCount() == 0)
        return;
    m_inserindoNoInicio = true;
    // Grouped rows are laid out again in full because the new rows may join or split the first
    // group.
    if (!m_agrupado)
        beginInsertRows({}, 0, ultimaFonte - primeiraFonte);
    else
        beginResetModel();
}

void ModeloGrade::acrescentar(int primeiraFonte, int ultimaFonte) {
    if (m_emReinicio || !m_consulta)
        return;
    // The second half of an insert at the top: the pending beginInsertRows or beginResetModel from
    // antesDeInserir is closed here.
    if (m_inserindoNoInicio) {
        m_inserindoNoInicio = false;
        if (!m_agrupado) {
            m_linhas += ultimaFonte - primeiraFonte + 1;
            endInsertRows();
        } else {
            reconstruir();
            endResetModel();
        }
        return;
    }
    // The rows already mapped: query rows, not grid rows, when grouped, because captions are not
    // counted.
    const int conhecidas = m_agrupado ? int(m_posicaoFonte.size()) : m_linhas;
    if (primeiraFonte != conhecidas) { // not an append: start over
        beginResetModel();
        reconstruir();
        endResetModel();
        return;
    }
    if (!m_agrupado) {
        // primeiraFonte equals m_linhas here, so the range is exactly the new query rows.
        beginInsertRows({}, m_linhas, ultimaFonte);
        mapear(primeiraFonte, ultimaFonte);
        endInsertRows();
        return;
    }
    // The caption rows to add are known only after reading the new rows' groups.
    int novas = ultimaFonte - primeiraFonte + 1;
    QString ultimo = m_ultimoGrupo;
    // The count follows the same rule as mapear, so the announced range matches what mapear adds:
    // last group A, new rows A, B, B give 3 rows plus 1 caption.
    bool primeiro = m_mapa.empty();
    for (int f = primeiraFonte; f <= ultimaFonte; ++f) {
        const QString grupo = valorGrupo(f);
        if (primeiro || grupo != ultimo)
            ++novas;
        primeiro = false;
        ultimo = grupo;
    }
    const int antes = int(m_mapa.size());
    const auto gruposAntes = m_grupos.size();
    // beginInsertRows must know the range before the map changes, hence the count above.
    beginInsertRows({}, antes, antes + novas - 1);
    mapear(primeiraFonte, ultimaFonte);
    endInsertRows();
    if (m_grupos.size() > gruposAntes)
        emit gruposInseridos(antes, antes + novas - 1);
}

int ModeloGrade::rowCount(const QModelIndex& pai) const {
    if (pai.isValid())
        return 0;
    return m_agrupado ? int(m_mapa.size()) : m_linhas;
}

int ModeloGrade::columnCount(const QModelIndex& pai) const {
    // One more than the configured columns: the last one carries the key field.
    return pai.isValid() ? 0 : int(m_colunas.size()) + 1;
}

int ModeloGrade::linhaFonte(int linha) const {
    if (linha < 0 || linha >= rowCount())
        return -1;
    // Caption rows, stored as negatives, all come out as -1, as do rows out of range.
    return m_agrupado ? std::max(-1, m_mapa[size_t(linha)]) : linha;
}

int ModeloGrade::linhaDaFonte(int linhaFonte) const {
    if (!m_agrupado)
        return linhaFonte >= 0 && linhaFonte < m_linhas ? linhaFonte : -1;
    // An index beyond m_posicaoFonte, a row not loaded yet, gives -1.
    return linhaFonte >= 0 && linhaFonte < int(m_posicaoFonte.size())
               ? m_posicaoFonte[size_t(linhaFonte)]
               : -1;
}

int ModeloGrade::colunaDoCampo(const QString& campo) const {
    // Field names match case-insensitively; a name not among the columns gives -1, the key field
    // included.
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ModeloGrade::textoCelula(int linhaFonte, int coluna) const {
    const int fonte = m_colunasFonte[size_t(coluna)];
    if (fonte < 0)
        return QString();
    const QVariant v = m_consulta->data(m_consulta->index(linhaFonte, fonte));
    // The key column keeps its raw value; the others are turned to text by textoValor.
    if (coluna == colunaChave())
        return v;
    return textoValor(v, m_colunas[coluna].formato);
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || !m_consulta || indice.row() >= rowCount() ||
        indice.column() >= columnCount())
        return {};
    const int fonte = linhaFonte(indice.row());
    if (fonte < 0) { // group caption row
        // Turns the stored negative back into the index in m_grupos.
        const int grupo = -m_mapa[size_t(indice.row())] - 1;
        switch (papel) {
        case Qt::DisplayRole:
            return indice.column() == 0 ? m_tituloGrupo + QStringLiteral(": ") + m_grupos[grupo]
                                        : QVariant();
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        case Qt::BackgroundRole:
            return QColor(235, 235, 235);
        default:
            return {};
        }
    }
    switch (papel) {
    case Qt::DisplayRole:
        return textoCelula(fonte, indice.column());
    case Qt::UserRole: {
        const int c = m_colunasFonte[size_t(indice.column())];
        // UserRole gives the raw database value, used for the key and by callers wanting the
        // unformatted value.
        return c < 0 ? QVariant() : m_consulta->data(m_consulta->index(fonte, c));
    }
    case Qt::TextAlignmentRole: {
        const int c = m_colunasFonte[size_t(indice.column())];
        // Alignment follows the value's type in each row, not a per-column setting.
        if (c >= 0 && ehNumero(m_consulta->data(m_consulta->index(fonte, c))))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, o, papel);
    if (secao >= 0 && secao < m_colunas.size())
        return m_colunas[secao].titulo;
    // The hidden key column is headed by the key field's name.
    if (secao == colunaChave())
        return m_chave;
    return {};
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool ModeloGrade::canFetchMore(const QModelIndex& pai) const {
    // Only the top level can fetch; the query decides whether more rows exist.
    return !pai.isValid() && m_consulta && m_consulta->canFetchMore();
}

void ModeloGrade::fetchMore(const QModelIndex& pai) {
    if (!pai.isValid() && m_consulta)
        m_consulta->fetchMore(); // arrives back here through rowsInserted
}

// ---------------------------------------------------------------------------------------
// TabelaGrade

TabelaGrade::TabelaGrade(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No horizontal bar: the columns are sized by TGradeDados, and the view scrolls by pixel.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSortingEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    // Fixed row heights: the view never measures rows, so a long list costs nothing until
    // its rows are scrolled to.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height comes from the font plus 6 pixels, so it follows the desktop's font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TabelaGrade::reset() {
    // A model reset ends any search in progress.
    m_busca.clear();
    QTableView::reset();
}

void TabelaGrade::keyPressEvent(QKeyEvent* e) {
    const QString texto = e->text();
    // Keys with Ctrl, Alt or Meta are shortcuts, never search characters.
    const bool atalho = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool imprimivel = !texto.isEmpty() && texto.at(0).isPrint() && !atalho;
    if (imprimivel) {
        // Typing searches the search column; without one, typed characters do nothing
        // (they must not jump around by the first column either).
        // The search may move the list's window, which resets the view and the text.
        const QString busca = m_busca + texto;
        if (m_colunaBusca >= 0 && buscar(busca))
            m_busca = busca;
        e->accept();
        return;
    }
    // Backspace always shortens the search text and is consumed, even when that text is already
    // empty.
    if (e->key() == Qt::Key_Backspace) {
        m_busca.chop(1);
        e->accept();
        return;
    }
    // Escape is consumed only while there is search text; otherwise it goes on to the base class
    // and the window.
    if (e->key() == Qt::Key_Escape && !m_busca.isEmpty()) {
        m_busca.clear();
        e->accept();
        return;
    }
    // Any other key but a bare modifier ends the search, so the next letter starts a new one.
    if (e->key() != Qt::Key_Shift && e->key() != Qt::Key_Control && e->key() != Qt::Key_Alt)
        m_busca.clear();
    // The hook may move the query's window before the view moves the current index.
    if (m_antesDeMover)
        m_antesDeMover(e);
    QTableView::keyPressEvent(e);
}

// Moves to the first row from the focused one on (then from the top) whose text in the
// search column starts with `texto`, accents and case aside. The grid's list looks for it,
// in the database beyond the rows it holds; a plain model is searched row by row.
bool TabelaGrade::buscar(const QString& texto) {
    QAbstractItemModel* m = model();
    if (!m || m_colunaBusca < 0 || m_colunaBusca >= m->columnCount())
        return false;
    if (m_localizar) {
        // The search starts at the focused row itself, so adding letters keeps the same row while
        // it still matches.
        const int linha = m_localizar(texto, std::max(0, currentIndex().row()));
        if (linha < 0)
            return false;
        const QModelIndex i = m->index(linha, m_colunaBusca);
        setCurrentIndex(i);
        scrollTo(i);
        return true;
    }
    const auto* grade = qobject_cast<const ModeloGrade*>(m);
    const auto confere = [&](int linha) {
        // Caption rows never match.
        if (grade && grade->ehGrupo(linha))
            return false;
        return m->index(linha, m_colunaBusca)
            .data()
            .toString()
            .startsWith(texto, Qt::CaseInsensitive);
    };
    const auto focar = [&](int linha) {
        const QModelIndex i = m->index(linha, m_colunaBusca);
        setCurrentIndex(i);
        scrollTo(i);
        return true;
    };
    const int inicio = std::max(0, currentIndex().row());
    for (int linha = inicio;; ++linha) {
        // Past the loaded rows more are fetched until a match or the end of the data; that can
        // read the whole list.
        if (linha >= m->rowCount()) {
            if (!m->canFetchMore({}))
                break;
            m->fetchMore({});
            if (linha >= m->rowCount())
                break;
        }
        if (confere(linha))
            return focar(linha);
    }
    // Then from the top up to the starting row, with no further fetching.
    for (int linha = 0; linha < inicio && linha < m->rowCount(); ++linha)
        if (confere(linha))
            return focar(linha);
    return false;
}

void TabelaGrade::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    // Emitted after the base handling, so the current index already is the clicked row.
    emit duploClique();
}

void TabelaGrade::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    // The empty text is drawn only when there is no model or it has no rows.
    if (model() && model()->rowCount() > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(4, 8, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
               TGradeDados::textoSemDados());
}

void TabelaGrade::focusOutEvent(QFocusEvent* e) {
    // Leaving the grid ends the search.
    m_busca.clear();
    QTableView::focusOutEvent(e);
}

// ---------------------------------------------------------------------------------------
// TGradeDados

TGradeDados::TGradeDados(QWidget* parent)
    : QWidget(parent), m_modelo(new ModeloGrade(this)), m_tabela(new TabelaGrade(this)) {
    auto* rodape = new QFrame(this);
    rodape->setFrameShape(QFrame::StyledPanel);
    rodape->setFixedHeight(fontMetrics().height() + 8);
    // Hidden until a count field is set; the label has no layout and is placed under its column by
    // posicionarRodape.
    rodape->hide();
    m_rodape = rodape;
    m_lblRodape = new QLabel(m_rodape);
    m_lblRodape->setObjectName(QStringLiteral("lblRodape"));
    m_lblRodape->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_tabela->setModel(m_modelo);
    m_tabela->setObjectName(QStringLiteral("tabela"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabela);
    layout->addWidget(m_rodape);
    // Focus given to the widget goes to the table.
    setFocusProxy(m_tabela);

    connect(m_tabela, &TabelaGrade::duploClique, this, &TGradeDados::duploClique);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &TGradeDados::aoReiniciarModelo);
    connect(m_modelo, &ModeloGrade::gruposInseridos, this, &TGradeDados::aplicarGrupos);
    connect(m_tabela->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TGradeDados::posicionarRodape);
    connect(m_tabela->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            &TGradeDados::posicionarRodape);
    // Reaching the top of the scroll range reads earlier rows, see aoRolar.
    connect(m_tabela->verticalScrollBar(), &QScrollBar::valueChanged, this, &TGradeDados::aoRolar);
    m_tabela->definirLocalizador(
        [this](const QString& texto, int linha) { return localizar(texto, linha); });
    m_tabela->definirAntesDeMover([this](QKeyEvent* tecla) { antesDeMover(tecla); });
    // Viewport paints drive the deferred count and the actions queued by depoisDaPintura.
    m_tabela->viewport()->installEventFilter(this);
}

void TGradeDados::definirConsulta(TConsultaLista* consulta) {
    if (m_consulta)
        disconnect(m_consulta, nullptr, this, nullptr);
    m_consulta = consulta;
    if (m_consulta) {
        // A key field set before the query existed is passed on now.
        if (!m_campoChave.isEmpty())
            m_consulta->definirChave(m_campoChave);
        connect(m_consulta, &TConsultaLista::aberta, this, &TGradeDados::aoAbrir);
        connect(m_consulta, &QObject::destroyed, this, [this] { m_consulta = nullptr; });
    }
    m_modelo->definirConsulta(consulta);
    // A query that is already open gets the first row focused and the footer updated at once, as
    // after its opening.
    if (m_consulta && m_consulta->isOpen())
        aoAbrir();
}

void TGradeDados::definirColunas(const QList<ColunaGrade>& colunas, const QString& campoChave) {
    // Kept so a query set later also gets the key.
    m_campoChave = campoChave;
    if (m_consulta)
        m_consulta->definirChave(campoChave);
    m_modelo->definirColunas(colunas, campoChave);
}

void TGradeDados::definirAgrupamento(const QString& campo, const QString& titulo) {
    m_modelo->definirAgrupamento(campo, titulo);
}

void TGradeDados::definirRodapeContagem(const QString& campoSob, const QString& formato) {
    m_campoRodape = campoSob;
    m_formatoRodape = formato;
    // An empty field hides the footer; atualizarRodape then does nothing.
    m_rodape->setVisible(!campoSob.isEmpty());
    atualizarRodape();
    posicionarRodape();
}

void TGradeDados::definirBuscaIncremental(const QString& campo) {
    m_campoBusca = campo;
    // Resolved now and again in aplicarColunas after each model reset, when the column list may
    // have changed.
    m_tabela->definirColunaBusca(campo.isEmpty() ? -1 : m_modelo->colunaDoCampo(campo));
}

void TGradeDados::aoReiniciarModelo() {
    aplicarColunas();
    m_tabela->clearSpans();
    // Spans are cleared and set again over all rows because the reset may have moved every
    // caption; with no rows the loop does nothing.
    aplicarGrupos(0, m_modelo->rowCount() - 1);
    // An open query's footer is updated by aoAbrir instead.
    if (!m_consulta || !m_consulta->isOpen())
        atualizarRodape();
}

void TGradeDados::aoAbrir() {
    focarPrimeiraLinha();
    atualizarRodape();
}

void TGradeDados::aplicarColunas() {
    QHeaderView* cabecalho = m_tabela->horizontalHeader();
    const QList<ColunaGrade>& colunas = m_modelo->colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        // Shown again first, since a column may have been the hidden key column under an earlier
        // column list.
        m_tabela->setColumnHidden(i, false);
        // The width drawn for the column is its least: its caption, and the sample of what it
        // shows, always show whole whatever the desktop's font.
        if (colunas[i].largura > 0)
            cabecalho->resizeSection(i,
                                     std::max({colunas[i].largura, larguraParaTitulo(*cabecalho, i),
                                               larguraParaCelula(*m_tabela, colunas[i].amostra)}));
    }
    // The key column is there for chaveFocada but never shown.
    m_tabela->setColumnHidden(m_modelo->colunaChave(), true);
    m_tabela->definirColunaBusca(m_campoBusca.isEmpty() ? -1
                                                        : m_modelo->colunaDoCampo(m_campoBusca));
    posicionarRodape();
}

void TGradeDados::aplicarGrupos(int primeira, int ultima) {
    const int visiveis = int(m_modelo->colunas().size());
    // With fewer than two visible columns there is nothing to span.
    if (visiveis < 2)
        return;
    for (int linha = primeira; linha <= ultima; ++linha)
        if (m_modelo->ehGrupo(linha))
            m_tabela->setSpan(linha, 0, 1, visiveis);
}

// A list that fits in its first page knows its count; a longer one is counted once the grid
// has painted its first rows, so the count never holds the first screen back.
void TGradeDados::atualizarRodape() {
    if (m_campoRodape.isEmpty())
        return;
    m_contagemPendente = false;
    // A closed or absent query counts as 0.
    if (!m_consulta || !m_consulta->isOpen()) {
        m_lblRodape->setText(formatarNumero(m_formatoRodape, 0));
        return;
    }
    if (const std::optional<int> total = m_consulta->totalConhecido()) {
        m_lblRodape->setText(formatarNumero(m_formatoRodape, *total));
        return;
    }
    m_lblRodape->clear();
    // Pending until the viewport paints; clearing m_contagemAgendada lets the next paint schedule
    // the count.
    m_contagemPendente = true;
    m_contagemAgendada = false;
    m_tabela->viewport()->update();
}

bool TGradeDados::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == m_tabela->viewport() && evento->type() == QEvent::Paint) {
        // Scheduled once per pending count, through the timer when definirEsperaContagem set one,
        // else as a queued call that runs after this paint finishes.
        if (m_contagemPendente && !m_contagemAgendada) {
            m_contagemAgendada = true;
            if (m_esperaContagem)
                m_esperaContagem->start();
            else
                QMetaObject::invokeMethod(this, &TGradeDados::contarDepoisDaPintura,
                                          Qt::QueuedConnection);
        }
        if (!m_depoisDaPintura.empty())
            QMetaObject::invokeMethod(this, &TGradeDados::executarDepoisDaPintura,
                                      Qt::QueuedConnection);
    }
    // Events are never filtered out; the paint goes on as usual.
    return QWidget::eventFilter(alvo, evento);
}

void TGradeDados::definirEsperaContagem(int ms) {
    if (!m_esperaContagem) {
        // Created on first use and kept; later calls only change the interval.
        m_esperaContagem = new QTimer(this);
        m_esperaContagem->setSingleShot(true);
        connect(m_esperaContagem, &QTimer::timeout, this, &TGradeDados::contarDepoisDaPintura);
    }
    m_esperaContagem->setInterval(ms);
}

void TGradeDados::depoisDaPintura(std::function<void()> acao) {
    m_depoisDaPintura.push_back(std::move(acao));
    m_tabela->viewport()->update();
}

void TGradeDados::executarDepoisDaPintura() {
    // The list is taken out before the actions run, so an action that queues another waits for the
    // next paint instead of altering the list in use.
    const std::vector<std::function<void()>> acoes = std::exchange(m_depoisDaPintura, {});
    for (const auto& acao : acoes)
        acao();
}

void TGradeDados::contarDepoisDaPintura() {
    // The count may have been taken care of meanwhile, or the query closed, while the call waited.
    if (!m_contagemPendente || !m_consulta || !m_consulta->isOpen())
        return;
    m_contagemPendente = false;
    // recordCount runs through executarProtegido with the window.
    executarProtegido(window(), [this] {
        m_lblRodape->setText(formatarNumero(m_formatoRodape, m_consulta->recordCount()));
    });
}

int TGradeDados::localizar(const QString& texto, int linhaGrade) {
    if (!m_consulta || m_campoBusca.isEmpty())
        return -1;
    int fonte = -1;
    // The grid row is turned into the first data row at or below it, skipping captions.
    for (int linha = linhaGrade; linha < m_modelo->rowCount() && fonte < 0; ++linha)
        fonte = m_modelo->linhaFonte(linha);
    // With no data row there, the search starts after the loaded rows.
    if (fonte < 0)
        fonte = m_consulta->rowCount();
    int achada = -1;
    executarProtegido(window(),
                      [&] { achada = m_consulta->localizar(m_campoBusca, texto, fonte); });
    // A found row beyond the loaded ones maps to -1.
    return achada < 0 ? -1 : m_modelo->linhaDaFonte(achada);
}

// The window of rows moves with the keys that leave it: Ctrl+Home and Ctrl+End go to the ends
// of the list, and moving up from the first rows reads the rows before them.
void TGradeDados::antesDeMover(QKeyEvent* tecla) {
    if (!m_consulta || !m_consulta->isOpen())
        return;
    const bool ctrl = tecla->modifiers() & Qt::ControlModifier;
    executarProtegido(window(), [&] {
        if (ctrl && tecla->key() == Qt::Key_Home && !m_consulta->noInicio()) {
            m_consulta->ancorarNoInicio();
        } else if (ctrl && tecla->key() == Qt::Key_End && !m_consulta->noFim()) {
            m_consulta->ancorarNoFim();
            // After anchoring at the end the focus goes to the grid's last row, as the base
            // handler would for Ctrl+End.
            m_tabela->setCurrentIndex(m_modelo->index(m_modelo->rowCount() - 1, 0));
        } else if ((tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_PageUp) &&
                   m_consulta->podeBuscarAntes() &&
                   m_tabela->currentIndex().row() <=
                       m_tabela->rowAt(m_tabela->viewport()->height())) {
            buscarAntes();
        }
    });
}

void TGradeDados::aoRolar(int valor) {
    if (valor == m_tabela->verticalScrollBar()->minimum() && m_consulta &&
        m_consulta->podeBuscarAntes())
        executarProtegido(window(), [this] { buscarAntes(); });
}

// Reads the rows before the window and keeps the same rows in view.
void TGradeDados::buscarAntes() {
    QScrollBar* barra = m_tabela->verticalScrollBar();
    const int valor = barra->value();
    // Grid rows before the read, for the scroll correction below.
    const int linhasAntes = m_modelo->rowCount();
    const int focada = linhaFocada();
    const int lidas = m_consulta->buscarAntes();
    if (lidas <= 0)
        return;
    if (m_modelo->ehGrupo(0) || focada >= 0) {
        // Grouped lists are laid out again: the focus goes back to its row.
        const QModelIndex atual = m_tabela->currentIndex();
        if (!atual.isValid() && focada >= 0)
            m_tabela->setCurrentIndex(m_modelo->index(m_modelo->linhaDaFonte(focada + lidas), 0));
    }
    // The bar moves by the grid rows added: value 0 with 100 rows before and 150 after becomes 50.
    barra->setValue(valor + m_modelo->rowCount() - linhasAntes);
}

void TGradeDados::posicionarRodape() {
    const int coluna = m_modelo->colunaDoCampo(m_campoRodape);
    // No footer field, or a field not among the columns, hides the label.
    if (coluna < 0 || m_campoRodape.isEmpty()) {
        m_lblRodape->hide();
        return;
    }
    const QHeaderView* cabecalho = m_tabela->horizontalHeader();
    // The column's position in the viewport is mapped to this widget and taken relative to the
    // footer, so the label follows scrolling and resizing.
    const int x = m_tabela->viewport()
                      ->mapTo(this, QPoint(cabecalho->sectionViewportPosition(coluna), 0))
                      .x() -
                  m_rodape->x();
    // Inset by 2 pixels on each side; a column narrower than 4 gives a width of 0.
    m_lblRodape->setGeometry(x + 2, 0, std::max(0, cabecalho->sectionSize(coluna) - 4),
                             m_rodape->height());
    m_lblRodape->show();
}

void TGradeDados::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    posicionarRodape();
}

qint64 TGradeDados::chaveFocada() const {
    const int linha = linhaFocada();
    // No focused row, a caption row, no query or a null key all give 0.
    if (linha < 0 || !m_consulta)
        return 0;
    const int c = m_modelo->colunaChave();
    // The query row goes back to its grid row to read the key column's raw value.
    const QModelIndex i = m_modelo->index(m_modelo->linhaDaFonte(linha), c);
    const QVariant v = m_modelo->data(i, Qt::UserRole);
    return v.isNull() ? 0 : v.toLongLong();
}

QVariant TGradeDados::valorFocado(const QString& campo) const {
    const int linha = linhaFocada();
    if (linha < 0 || !m_consulta)
        return {};
    // Read from the query by query row, so any field of the query can be asked for, shown or not.
    return m_consulta->valor(linha, campo);
}

int TGradeDados::linhaFocada() const {
    const QModelIndex atual = m_tabela->currentIndex();
    return atual.isValid() ? m_modelo->linhaFonte(atual.row()) : -1;
}

void TGradeDados::focarPrimeiraLinha() {
    if (!focarLinha(0))
        m_tabela->setCurrentIndex({});
    m_tabela->scrollToTop();
}

bool TGradeDados::focarLinha(int linhaConsulta) {
    if (!m_consulta || linhaConsulta < 0)
        return false;
    // Rows are fetched until the requested one is loaded or the query has no more.
    while (linhaConsulta >= m_consulta->rowCount() && m_consulta->canFetchMore())
        m_consulta->fetchMore();
    const int linha = m_modelo->linhaDaFonte(linhaConsulta);
    if (linha < 0)
        return false;
    // The leftmost visible column, or 0 when the header has none at x 0.
    const int coluna = std::max(0, m_tabela->horizontalHeader()->logicalIndexAt(0));
    const QModelIndex i = m_modelo->index(linha, coluna);
    m_tabela->setCurrentIndex(i);
    m_tabela->scrollTo(i);
    return true;
}

bool TGradeDados::exibeTextoVazio() const {
    // The same condition under which the view paints its empty text, for a model with rows.
    return m_modelo->rowCount() == 0;
}

QString TGradeDados::textoRodape() const {
    // Empty while a count is still pending.
    return m_lblRodape->text();
}
