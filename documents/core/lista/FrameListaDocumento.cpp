/*
 * Common ground for the pages that list documents: it builds their read-only controls, keeps them
 * on the current row of QueryLista and reopens that list when a filter changes. The creation
 * methods come first, then InizializzaLista ties the query to SourceLista and to EditIDChange,
 * which runs at each change of row. Choosing a line reloads the document types, and choosing a
 * line or a type ends in RiapriLista. Slower lookups wait on single-shot timers, and wait further
 * while the page is hidden. What differs between pages, such as tables and remembered choices,
 * comes from Politica(). smonta takes everything down in a fixed order.
 */
#include "documents/core/lista/FrameListaDocumento.h"

#include <algorithm>
#include <map>

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QStyle>

#include "documents/core/editor/Aiutante.h"
#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/dialogs/ViewQRCode.h"
#include "documents/core/lert/DMLert.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/differiti/PannelloDifferito.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QColor clBackground(212, 208, 200);   // the colour of the read-only fields

// Reads the bytes as Latin-1, so it suits plain ASCII names of objects and fields. Text with
// accents belongs in a QStringLiteral.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void TFrameListaDocumento::coloraSolaLettura(QWidget* w)
{
    // The read-only palette is made once for each palette the fields start
    // from (one for every field of a class) and shared by all of them: a
    // list page colours some fifty fields as it opens.
    static std::map<qint64, QPalette> colorate;
    const QPalette origine = w->palette();
    // Copies of one palette share their cacheKey, so fields that start from the same palette find
    // the same entry, while a palette changed since then has a new key and gets an entry of its
    // own.
    auto it = colorate.find(origine.cacheKey());
    if (it == colorate.end()) {
        QPalette p = origine;
        p.setColor(QPalette::Base, clBackground);
        p.setColor(QPalette::Window, clBackground);
        // A program that keeps changing its palettes starts again.
        if (colorate.size() > 16) colorate.clear();
        // Inserted after the possible clearing, so the iterator used below is valid. The map holds
        // at most 17 palettes: the next new one empties it and becomes the first again.
        it = colorate.emplace(origine.cacheKey(), p).first;
    }
    w->setPalette(it->second);
    w->setAutoFillBackground(true);
}

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

} // namespace

// ---------------------------------------------------------------- construction

TFrameListaDocumento::TFrameListaDocumento(QWidget* parent) : plat::Frame(parent)
{
    SourceLista = new plat::DataSource(this);
    SourceLista->setAutoEdit(false);
    // Off until the list first stands on a row (see InizializzaLista): the
    // controls bound to it show nothing before, and take that row once.
    SourceLista->setEnabled(false);

    // Each change of row restarts these waits, so running quickly down the list looks up only the
    // row where the user stops.
    TimerCodiceCliente.setInterval(400);
    TimerIntestFatt.setInterval(400);
    TimerAllegati.setInterval(1000);
    // Owned by the frame, so that their events are those of the window: a
    // failure in a decoder is shown, never let out of the event loop.
    for (QTimer* t : {&TimerCodiceCliente, &TimerIntestFatt, &TimerAllegati}) {
        t->setSingleShot(true);
        t->setParent(this);
    }
    collegaDecodifica(TimerCodiceCliente, [this] { TimerCodiceClienteTimer(); });
    collegaDecodifica(TimerIntestFatt, [this] { TimerIntestFattTimer(); });
    collegaDecodifica(TimerAllegati, [this] { TimerAllegatiTimer(); });
}

void TFrameListaDocumento::collegaDecodifica(QTimer& t, std::function<void()> decodifica)
{
    // The timer is held by address and must live as long as the connection. Its address also
    // identifies the waiting entry, so each timer is queued once however often it fires.
    connect(&t, &QTimer::timeout, this, [this, timer = &t, decodifica = std::move(decodifica)] {
        // A page hidden inside a visible window, such as one behind another tab, puts its lookup
        // off until showEvent. When the whole window is hidden the lookup runs at once.
        if (!isVisible() && window()->isVisible()) {
            if (!decodificaInAttesa(*timer)) decodificheInAttesa_.emplace_back(timer, decodifica);
            return;
        }
        decodifica();
    });
}

bool TFrameListaDocumento::decodificaInAttesa(const QTimer& t) const
{
    return std::any_of(decodificheInAttesa_.begin(), decodificheInAttesa_.end(),
                       [&t](const auto& d) { return d.first == &t; });
}

void TFrameListaDocumento::showEvent(QShowEvent* e)
{
    plat::Frame::showEvent(e);
    // Taken out first: a decoder that restarts its timer waits anew.
    auto attese = std::move(decodificheInAttesa_);
    // A moved-from container has no guaranteed content, so it is emptied before the decoders run
    // and may queue themselves again.
    decodificheInAttesa_.clear();
    for (auto& [timer, decodifica] : attese) {
        // Restarted meanwhile: its time comes again, and it runs then.
        if (timer->isActive()) continue;
        // Each decoder has a guard of its own, so one that fails does not keep the following ones
        // from running.
        plat::runGuarded(decodifica, this);
    }
}

TFrameListaDocumento::~TFrameListaDocumento() { smonta(); }

void TFrameListaDocumento::smonta()
{
    // The destructor calls this as well. The flag lets the frame be taken down earlier, with the
    // second call finding nothing left to do.
    if (smontato_) return;
    smontato_ = true;
    EliminaAiutanti(*this);
    // The handlers set in InizializzaLista use the frame's controls. A scroll or close of the list
    // from here on would otherwise run EditIDChange on a frame half taken down.
    if (listaSeguita_) QObject::disconnect(listaSeguita_, nullptr, this, nullptr);
    // The followed fields first, as the controls: the source they follow
    // goes after them.
    qDeleteAll(findChildren<plat::FieldWatch*>(QString(), Qt::FindDirectChildrenOnly));
    // Direct children only, because each one deletes its own children. A list that held the nested
    // controls too would contain pointers already freed by the time they were reached.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete SourceLista;
    // The scroll handler tests this pointer before using it.
    SourceLista = nullptr;
    QueryAux1.close();
    QueryAux2.close();
}

QHBoxLayout* TFrameListaDocumento::creaPagina()
{
    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    return principale;
}

QGridLayout* TFrameListaDocumento::nuovaGriglia()
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    return g;
}

plat::DBEdit* TFrameListaDocumento::nuovoCampo(const char* nome, const char* campo, QWidget* padre)
{
    auto* e = new plat::DBEdit(padre ? padre : this);
    e->setObjectName(L(nome));
    e->setDataSource(SourceLista);
    // An empty field name leaves the control attached to the source but to no field. The name is
    // dereferenced, so it must not be null.
    if (*campo) e->setDataField(L(campo));
    e->setReadOnly(true);
    coloraSolaLettura(e);
    return e;
}

QWidget* TFrameListaDocumento::nuovoCampoDifferito(TFrameDifferito<plat::DBEdit>& valore, const char* nome,
                                                   const char* campo, QWidget* padre,
                                                   std::function<void(plat::DBEdit&)> completa)
{
    // The panel takes the field's place in the layout, and the edit is made inside it only when
    // needed. The lambda keeps a reference to valore and the bare pointers to the names, so the
    // holder must outlive the panel and the names should be literals. The completa step runs
    // before valore is filled: it must work on the edit it receives, not on the holder.
    auto* pannello = new TPannelloDifferito<>(padre ? padre : this, QStringLiteral("Panel") + L(nome),
                                              [this, &valore, nome, campo, completa = std::move(completa)](QWidget& p) {
                                                  plat::DBEdit* e = nuovoCampo(nome, campo, &p);
                                                  if (completa) completa(*e);
                                                  valore = TPannelloDifferito<>::Occupa(p, e);
                                              });
    pannello->Contiene(valore);
    // Starts hidden; whoever asked for the field decides when to show it, as mostraImpegno does.
    pannello->hide();
    return pannello;
}

plat::FieldWatch* TFrameListaDocumento::nuovoSeguito(const char* nome, const char* campo)
{
    // Follows a field without showing it. It must stay a direct child of the frame, since smonta
    // looks for watches there only and deletes them before the source.
    auto* w = new plat::FieldWatch(this);
    w->setObjectName(L(nome));
    w->setDataSource(SourceLista);
    w->setDataField(L(campo));
    return w;
}

plat::DBMemo* TFrameListaDocumento::nuovoMemo(const char* nome, const char* campo, int altezza)
{
    auto* m = new plat::DBMemo(this);
    m->setObjectName(L(nome));
    m->setDataSource(SourceLista);
    m->setDataField(L(campo));
    m->setReadOnly(true);
    m->setMaximumHeight(altezza);
    coloraSolaLettura(m);
    return m;
}

plat::DBCheckBox* TFrameListaDocumento::nuovaSpunta(const char* nome, const QString& testo, const char* campo,
                                                    QWidget* padre)
{
    auto* c = new plat::DBCheckBox(testo, padre ? padre : this);
    c->setObjectName(L(nome));
    c->setDataSource(SourceLista);
    c->setDataField(L(campo));
    c->setReadOnly(true);
    return c;
}

QLabel* TFrameListaDocumento::nuovaEtichetta(const char* nome, QWidget* padre)
{
    auto* l = new QLabel(padre ? padre : this);
    l->setObjectName(L(nome));
    return l;
}

QPushButton* TFrameListaDocumento::nuovoPulsante(const char* nome, const QString& testo, QWidget* padre)
{
    auto* b = new QPushButton(testo, padre ? padre : this);
    b->setObjectName(L(nome));
    return b;
}

QWidget* TFrameListaDocumento::creaColonnaComandi(QBoxLayout* principale, const char* nome, QBoxLayout*& colonna)
{
    auto* pannello = new QWidget(this);
    pannello->setObjectName(L(nome));
    colonna = new QVBoxLayout(pannello);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(1);
    principale->addWidget(pannello);
    return pannello;
}

void TFrameListaDocumento::chiudiColonnaComandi(QBoxLayout* colonna, QWidget* padre, QPushButton*& chiudi,
                                                QPushButton*& aggiorna, const QString& testoChiudi)
{
    chiudi = nuovoComando(colonna, "ButtonChiudi", testoChiudi, padre);
    aggiorna = nuovoComando(colonna, "ButtonAggiorna", QString(), padre);
    impostaAggiorna(aggiorna);
    // The stretch pushes the buttons to the top, so this method closes the column: a button added
    // afterwards would land at the bottom.
    colonna->addStretch(1);
}

void TFrameListaDocumento::creaComandiDocumento(QBoxLayout* colonna, QWidget* padre, const TComandiDocumento& c,
                                                const char* nomeMagazzino, const QString& testoMagazzino)
{
    const struct {
        QPushButton** pulsante;
        const char* nome;
        QString testo;
    } comandi[] = {
        {c.Nuovo, "ButtonNuovo", QStringLiteral("&Nuovo")},
        {c.Edit, "ButtonEdit", QStringLiteral("Edit &X")},
        {c.Elimina, "ButtonElimina", QStringLiteral("&Elimina")},
        {c.Ricerche, "ButtonRicerche", QStringLiteral("&Ricerche")},
        {c.Magazzino, nomeMagazzino, testoMagazzino},
        {c.Visualizza, "ButtonVisualizza", QStringLiteral("&Visualizza")},
        {c.Stampa, "ButtonStampa", QStringLiteral("&Stampa")},
    };
    // The table's order is the order on screen. Every pointer in the structure is written through,
    // so the caller must supply all seven.
    for (const auto& k : comandi) *k.pulsante = nuovoComando(colonna, k.nome, k.testo, padre);
}

QPushButton* TFrameListaDocumento::nuovoComando(QBoxLayout* colonna, const char* nome, const QString& testo, QWidget* padre)
{
    QPushButton* b = nuovoPulsante(nome, testo, padre);
    colonna->addWidget(b);
    return b;
}

void TFrameListaDocumento::impostaAggiorna(QPushButton* b)
{
    // The style's icon, made once and kept with the style: every list
    // window's refresh button shows the same.
    QStyle* stile = style();
    const char* const chiave = "warfIconaAggiorna";
    // The icon hangs on the style object, so when the application changes style the property is
    // missing and the icon is taken from the new one.
    QIcon icona = stile->property(chiave).value<QIcon>();
    if (icona.isNull()) {
        icona = stile->standardIcon(QStyle::SP_BrowserReload);
        stile->setProperty(chiave, QVariant::fromValue(icona));
    }
    b->setIcon(icona);
    b->setToolTip(QStringLiteral("Aggiorna"));
}

QPushButton* TFrameListaDocumento::creaFiltri(const char* nomeTipo, const QString& testoTipo)
{
    ButtonLinea = nuovoPulsante("ButtonLinea", QStringLiteral("Linea"));
    ComboLinea = new QComboBox(this);
    ComboLinea->setObjectName(QStringLiteral("ComboLinea"));
    QPushButton* tipo = nuovoPulsante(nomeTipo, testoTipo);
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    LabelTipoDoc = nuovaEtichetta("LabelTipoDoc");
    ImmagineLinea = nuovaEtichetta("ImmagineLinea");
    connect(ButtonLinea, &QPushButton::clicked, this, [this] { ButtonLineaClick(); });
    // Qt emits activated only for a choice made by the user. Code that sets a combo's index must
    // call the matching handler itself, as SelezionaLinea and ButtonTipoDocClick do.
    connect(ComboLinea, &QComboBox::activated, this, [this] { ComboLineaSelect(); });
    connect(ComboTipoDoc, &QComboBox::activated, this, [this] { ComboTipoDocSelect(); });
    return tipo;
}

QPushButton* TFrameListaDocumento::creaFiltri(QGridLayout* g, int r, const char* nomeTipo, const QString& testoTipo)
{
    // The type button is returned unconnected, so the page that asked for it has to attach its
    // click.
    QPushButton* tipo = creaFiltri(nomeTipo, testoTipo);
    g->addWidget(ButtonLinea, r, 0);
    g->addWidget(ComboLinea, r, 1);
    g->addWidget(tipo, r, 2);
    g->addWidget(ComboTipoDoc, r, 3);
    return tipo;
}

QGridLayout* TFrameListaDocumento::creaTestaPagina(QHBoxLayout*& principale, int& r, QPushButton*& tipo,
                                                   const char* nomeTipo, const QString& testoTipo, QPushButton*& data,
                                                   const QString& soggetto)
{
    // Lays out filters, document and party from row 0 and leaves r on the first free row: filters
    // take row 0, the document row 1, the party rows 2 and 3, so the page goes on at row 4.
    principale = creaPagina();
    QGridLayout* g = nuovaGriglia();
    principale->addLayout(g, 1);

    // Filters: line and type.
    r = 0;
    tipo = creaFiltri(g, r, nomeTipo, testoTipo);
    ImmagineLinea->setScaledContents(true);
    ImmagineLinea->setFixedSize(120, 40);
    g->addWidget(LabelTipoDoc, r, 4, 1, 2);
    g->addWidget(ImmagineLinea, r, 6, 1, 2);
    ++r;

    // Date, number, type, ID.
    data = nuovoPulsante("ButtonDataDocumento", QStringLiteral("Data / Numero"));
    creaDocumento(g, r, data, new QLabel(QStringLiteral("Tipo Doc."), this), new QLabel(QStringLiteral("ID"), this));

    // The party, decoded.
    creaCliente(g, r, soggetto, {"StaticRagSoc", "StaticIndirizzo", "StaticCap", "StaticCitta", "StaticProv"});
    return g;
}

void TFrameListaDocumento::creaDocumento(QGridLayout* g, int& r, QWidget* pulsante, QWidget* titoloTipo, QWidget* titoloID)
{
    EditDataDocumento = nuovoCampo("EditDataDocumento", "DATADOCUMENTO");
    EditNDocumento = nuovoCampo("EditNDocumento", "NDOCUMENTO");
    EditTipoDocumento = nuovoCampo("EditTipoDocumento", "TIPODOCUMENTO");
    EditID = nuovoCampo("EditID", "ID");
    EditLinea = nuovoSeguito("EditLinea", "LINEA");
    int c = 0;
    // Null entries are skipped and the column advances only for a control really placed, so the
    // rest moves left: without titoloTipo, EditTipoDocumento stands in column 3 instead of 4.
    // EditLinea has nothing to show and takes no cell.
    for (QWidget* w : std::initializer_list<QWidget*>{pulsante, EditDataDocumento, EditNDocumento, titoloTipo,
                                                      EditTipoDocumento, titoloID, EditID})
        if (w) g->addWidget(w, r, c++);
    ++r;
}

TEtichetteSoggetto TFrameListaDocumento::nuoveEtichette(std::initializer_list<const char*> nomi)
{
    TEtichetteSoggetto e;
    // Names are matched by position, in this order. Names after the sixth are ignored, and with
    // fewer the remaining labels are left as the structure starts them.
    QLabel** posti[] = {&e.RagSoc, &e.Indirizzo, &e.Cap, &e.Citta, &e.Provincia, &e.Paese};
    std::size_t i = 0;
    for (const char* n : nomi)
        if (i < std::size(posti)) *posti[i++] = nuovaEtichetta(n);
    return e;
}

void TFrameListaDocumento::creaCliente(QGridLayout* g, int& r, const QString& testo, std::initializer_list<const char*> nomi)
{
    ButtonCodiceCliente = nuovoPulsante("ButtonCodiceCliente", testo);
    EditCodiceCliente = nuovoCampo("EditCodiceCliente", "CODICECLIENTE");
    // The labels are replaced as a whole just below, which would lose a ConCivico the page had
    // already set, so it is carried across.
    const bool conCivico = EtichetteCliente.ConCivico;
    EtichetteCliente = nuoveEtichette(nomi);
    EtichetteCliente.ConCivico = conCivico;
    EtichetteCliente.Segnalazione = nuovaEtichetta("LabelSegnalazione");
    EtichetteCliente.Segnalazione->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    const TEtichetteSoggetto& e = EtichetteCliente;
    // The first five labels are placed without a test, so at least five names are needed; the
    // country, the sixth, is optional.
    g->addWidget(ButtonCodiceCliente, r, 0);
    g->addWidget(EditCodiceCliente, r, 1);
    g->addWidget(e.RagSoc, r, 2, 1, 3);
    g->addWidget(e.Segnalazione, r, 5, 1, 2);
    ++r;
    g->addWidget(e.Indirizzo, r, 1, 1, 2);
    g->addWidget(e.Cap, r, 3);
    g->addWidget(e.Citta, r, 4);
    g->addWidget(e.Provincia, r, 5);
    if (e.Paese) g->addWidget(e.Paese, r, 6);
    ++r;
}

void TFrameListaDocumento::creaIntestatario(QGridLayout* g, int& r, QPushButton*& pulsante, const char* nomePulsante,
                                            const QString& testo, plat::DBEdit*& codice, const char* nomeCodice,
                                            std::initializer_list<const char*> nomi)
{
    pulsante = nuovoPulsante(nomePulsante, testo);
    codice = nuovoCampo(nomeCodice, "CODICEINTESTATARIOFATT");
    // Kept across the replacement, as in creaCliente. This party fits on one row, columns 0 to 7,
    // and needs five names as well.
    const bool conCivico = EtichetteIntestatario.ConCivico;
    EtichetteIntestatario = nuoveEtichette(nomi);
    EtichetteIntestatario.ConCivico = conCivico;
    g->addWidget(pulsante, r, 0);
    g->addWidget(codice, r, 1);
    g->addWidget(EtichetteIntestatario.RagSoc, r, 2, 1, 2);
    g->addWidget(EtichetteIntestatario.Indirizzo, r, 4);
    g->addWidget(EtichetteIntestatario.Cap, r, 5);
    g->addWidget(EtichetteIntestatario.Citta, r, 6);
    g->addWidget(EtichetteIntestatario.Provincia, r, 7);
    ++r;
}

void TFrameListaDocumento::creaDestinazione(QGridLayout* g, int& r, const QString& didascalia, QWidget* ragSoc)
{
    EditIndirizzoDest = nuovoCampo("EditIndirizzoDest", "INDIRIZZODEST");
    EditCapDest = nuovoCampo("EditCapDest", "CAPDEST");
    EditCittaDest = nuovoCampo("EditCittaDest", "CITTADEST");
    EditProvinciaDest = nuovoCampo("EditProvinciaDest", "PROVINCIADEST");
    EditNazioneDest = nuovoCampo("EditNazioneDest", "NAZIONEDEST");
    g->addWidget(new QLabel(didascalia, this), r, 0);
    g->addWidget(ragSoc, r, 1, 1, 3);
    g->addWidget(EditIndirizzoDest, r, 4, 1, 3);
    ++r;
    g->addWidget(EditCapDest, r, 1);
    g->addWidget(EditCittaDest, r, 2, 1, 2);
    g->addWidget(EditProvinciaDest, r, 4);
    g->addWidget(EditNazioneDest, r, 5);
    ++r;
}

void TFrameListaDocumento::creaNote(QGridLayout* g, int& r)
{
    ButtonNote = nuovoPulsante("ButtonNote", QStringLiteral("Note"));
    MemoNote = nuovoMemo("MemoNote", "NOTE", 60);
    g->addWidget(ButtonNote, r, 0);
    g->addWidget(MemoNote, r, 1, 1, 6);
    ++r;
}

void TFrameListaDocumento::creaAllegati(QGridLayout* g, int r, int colonne)
{
    ButtonAllegati = nuovoPulsante("ButtonAllegati", QStringLiteral("&Allegati"));
    g->addWidget(ButtonAllegati, r, 0);
    // Runs later, when the grid is first wanted, so layout and row are copied in. The row number
    // is not advanced here: the caller must keep row r free from column 1 on for the grid.
    GridAllegati.setBuild([this, g, r, colonne] {
        auto* griglia = new QTableView(this);
        griglia->setObjectName(QStringLiteral("GridAllegati"));
        griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
        griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
        griglia->verticalHeader()->hide();
        griglia->horizontalHeader()->setStretchLastSection(true);
        griglia->setMaximumHeight(80);
        coloraSolaLettura(griglia);
        // Changes a copy, so the palette shared by the read-only fields keeps its own text colour.
        QPalette p = griglia->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        griglia->setPalette(p);
        connect(griglia, &QTableView::doubleClicked, this, [this] { GridAllegatiDblClick(); });
        // Reached by code with the attachments off, it stays hidden.
        if (senzaAllegati_) griglia->hide();
        g->addWidget(griglia, r, 1, 1, colonne);
        // Made after the page's other controls, the grid would otherwise come last when moving
        // with Tab, far from its button.
        QWidget::setTabOrder(ButtonAllegati, griglia);
        return griglia;
    });
    GridAllegati.buildWhenShown(this);
}

void TFrameListaDocumento::creaRigaVeicolo(QWidget* pannello, QBoxLayout* l, QPushButton* consulta, plat::DBEdit* codice,
                                           QWidget* km, TFrameDifferito<QLabel>* const (&etichette)[7],
                                           QTimer& decodifica)
{
    l->addWidget(consulta);
    l->addWidget(codice);
    l->addWidget(new QLabel(QStringLiteral("Km"), pannello));
    l->addWidget(km);
    const char* const nomi[] = {"StaticMarca", "StaticModello", "StaticVersione", "StaticTarga", "StaticTelaio",
                                "StaticTipoMotore", "StaticInizioGaranzia"};
    // The caller's seven holders must follow the order of these names, since label and holder are
    // paired by position. It is also the order in which leggiVeicolo returns its values.
    for (std::size_t i = 0; i < std::size(nomi); ++i) {
        *etichette[i] = nuovaEtichetta(nomi[i], pannello);
        l->addWidget(*etichette[i]);
    }
    connect(consulta, &QPushButton::clicked, this, plat::guarded([this, codice] { ConsultaVeicolo(codice->text()); }, this));
    // The labels are emptied at once, so that the former vehicle is not shown beside the new code
    // while the timer waits. The array of holders is copied into the handler and may be a local of
    // the caller; the holders and the timer themselves must last as long as the field.
    connect(codice, &QLineEdit::textChanged, this, [this, etichette, &decodifica] {
        for (TFrameDifferito<QLabel>* e : etichette) (*e)->clear();
        riparti(decodifica);
    });
}

void TFrameListaDocumento::creaQRCode(QWidget* padre)
{
    ImageQRCode = nuovaEtichetta("ImageQRCode", padre);
    ImageQRCode->setText(QStringLiteral("QR"));
    ImageQRCode->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the frame's eventFilter turns the mouse release into
    // ImageQRCodeClick.
    ImageQRCode->installEventFilter(this);
}

QWidget* TFrameListaDocumento::creaPannelloQR()
{
    auto* pannello = new QWidget(this);
    pannello->setObjectName(QStringLiteral("PanelQRCode"));
    auto* l = new QVBoxLayout(pannello);
    l->setContentsMargins(0, 0, 0, 0);
    creaQRCode(pannello);
    l->addWidget(ImageQRCode);
    return pannello;
}

QWidget* TFrameListaDocumento::creaImpegno(QCheckBox*& spunta, TFrameDifferito<plat::DBEdit>& valore,
                                           QWidget*& pannelloValore, std::function<void(plat::DBEdit&)> completa)
{
    auto* pannello = new QWidget(this);
    pannello->setObjectName(QStringLiteral("PanelCheckBox"));
    auto* l = new QHBoxLayout(pannello);
    l->setContentsMargins(0, 0, 0, 0);
    spunta = new QCheckBox(QStringLiteral("Impegn. Mag."), pannello);
    spunta->setObjectName(QStringLiteral("CheckScaricato"));
    // The box only reports a state. Ignoring mouse and focus keeps the user from changing it
    // without the greyed look of a disabled control.
    spunta->setAttribute(Qt::WA_TransparentForMouseEvents);
    spunta->setFocusPolicy(Qt::NoFocus);
    pannelloValore = nuovoCampoDifferito(valore, "DBTextScaricato", "SCARICATO", pannello,
                                         [completa = std::move(completa)](plat::DBEdit& e) {
                                             // The width is set before the page's own step, which
                                             // can therefore still choose another.
                                             e.setMaximumWidth(30);
                                             if (completa) completa(e);
                                         });
    l->addWidget(spunta);
    l->addWidget(pannelloValore);
    return pannello;
}

void TFrameListaDocumento::mostraImpegno(QCheckBox* spunta, QWidget* pannelloValore) const
{
    const bool impegnato = documentoScaricato();
    pannelloValore->setVisible(impegnato);
    spunta->setChecked(impegnato);
}

void TFrameListaDocumento::formattaImportiTestata()
{
    // The formats are attached to the fields of the open list, so this has to run after the
    // opening; on a closed list it does nothing.
    if (!QueryLista || !QueryLista->active()) return;
    auto formato = [this](const char* campo, const QString& f) {
        // A column the list does not select is passed over. A null amount shows as blank rather
        // than as zero, and the format is copied because the function stays with the field after
        // this method returns.
        if (plat::Field* c = QueryLista->findField(L(campo)))
            c->displayText = [f](const plat::Value& v) { return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat()); };
    };
    for (const char* c : {"SPESETRASPORTO", "SPESEIMBALLO", "TOTALEIMPONIBILE"}) formato(c, QStringLiteral(",0.00"));
    formato("CAMBIO", QStringLiteral(",0.0000"));
}

void TFrameListaDocumento::mostraNote()
{
    TNoteForm f(this, MemoNote ? MemoNote->toPlainText() : QString(), QStringLiteral("Note"), QStringLiteral("Note:"), true);
    f.showModal();
}

QMenu* TFrameListaDocumento::creaPopup(const char* nome)
{
    auto* m = new QMenu(this);
    m->setObjectName(L(nome));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, m](const QPoint& p) { m->popup(mapToGlobal(p)); });
    return m;
}

bool TFrameListaDocumento::eventFilter(QObject* o, QEvent* e)
{
    // The page may have no QR label, hence the test of the pointer. The button is not looked at,
    // so a release of any mouse button opens the code.
    if (ImageQRCode && o == ImageQRCode && e->type() == QEvent::MouseButtonRelease) {
        plat::runGuarded([&] { ImageQRCodeClick(); }, this);
        return true;
    }
    return plat::Frame::eventFilter(o, e);
}

// ---------------------------------------------------------------- helpers

QString TFrameListaDocumento::campo(const QString& nome) const
{
    // No current document, a column missing from the list and a null value all give empty text.
    // Callers that must tell them apart ask documentoCorrente() as well.
    if (!documentoCorrente()) return QString();
    plat::Field* f = QueryLista->findField(nome);
    return f ? f->asString() : QString();
}

std::map<QString, QString> TFrameListaDocumento::impostazioni(std::initializer_list<const char*> nomi) const
{
    QStringList n;
    for (const char* c : nomi) n << L(c);
    TTabXForm* c = ctx();
    return c ? c->ValoriTabX(n) : std::map<QString, QString>{};
}

TFrameListaDocumento::TImpostazioniApertura::TImpostazioniApertura(TFrameListaDocumento& frame, const QStringList& nomi)
    : frame_(frame), prima_(frame.impostazioniApertura_), primaUtente_(frame.impostazioniUtenteApertura_)
{
    // Inside another such object the outer one's values stay in use and nothing is read here. A
    // name that only the inner list asked for is then read singly by ImpostazioneApertura.
    if (prima_) return;
    // The user's own values come with the general ones, in the same rows.
    if (TTabXForm* c = frame.ctx()) lette_ = c->ValoriTabX(nomi, &letteUtente_);
    // The frame now points into this object, so it must stay where it is until its destructor.
    // Without a context the maps are empty and each setting takes the single-read path.
    frame.impostazioniApertura_ = &lette_;
    frame.impostazioniUtenteApertura_ = &letteUtente_;
}

TFrameListaDocumento::TImpostazioniApertura::~TImpostazioniApertura()
{
    // Puts back what was there before: the outer object's maps when nested, otherwise null, after
    // which settings are asked of the context one at a time.
    frame_.impostazioniApertura_ = prima_;
    frame_.impostazioniUtenteApertura_ = primaUtente_;
}

QString TFrameListaDocumento::impostazioneApertura(const char* nome, bool perUtente) const
{
    return ImpostazioneApertura(L(nome), perUtente);
}

QString TFrameListaDocumento::ImpostazioneApertura(const QString& nome, bool perUtente) const
{
    // The user's values and the general ones are separate maps, and a name absent from the chosen
    // one is asked of the context, not taken as empty.
    if (const std::map<QString, QString>* lente = perUtente ? impostazioniUtenteApertura_ : impostazioniApertura_) {
        const auto it = lente->find(nome);
        if (it != lente->end()) return it->second;
    }
    TTabXForm* c = ctx();
    return c ? c->ValoreTabX(nome, perUtente) : QString();
}

bool TFrameListaDocumento::documentoCorrente() const
{
    return QueryLista && QueryLista->active() && !QueryLista->isEmpty();
}

void TFrameListaDocumento::RiapriLista()
{
    if (!QueryLista) return;
    QueryLista->close();
    // The bound controls take the opened list once, on its current row with
    // the display formats its after-open step gives the fields, instead of
    // at each of the opening's steps (reset, state, row). The closing above
    // still empties them first, so that every control whose text the new
    // list leaves equal tells its change as before.
    plat::ControlsHeld unaVolta(*QueryLista);
    QueryLista->open();
}

void TFrameListaDocumento::nuovaLettura() { NuovaLettura(Transazione2, QueryAux2); }

void TFrameListaDocumento::riparti(QTimer& t)
{
    // Starts the whole interval again: with a new row every 100 ms the 400 ms timer keeps being
    // put off, and fires once, 400 ms after the last row.
    t.stop();
    t.start();
}

QString TFrameListaDocumento::descrizionePartenza(const QString& codice)
{
    // Read at the first description asked for, once for the frame: a list
    // whose documents show no departure place never reads them.
    if (!partenzeLette_ && QueryAux1.database()) {
        // Set before the reading, so one that fails is not repeated for every row;
        // InizializzaLista clears it. While the query has no database it stays false, and a later
        // call tries again.
        partenzeLette_ = true;
        ComboCodPartenza.clear();
        ComboPartenza.clear();
        LeggiPartenze(*QueryAux1.database(), ComboCodPartenza, ComboPartenza);
    }
    // Codes and descriptions are two lists matched by position. An unknown code gives empty text.
    const int i = ComboCodPartenza.indexOf(codice);
    return i >= 0 && i < ComboPartenza.size() ? ComboPartenza.at(i) : QString();
}

// ---------------------------------------------------------------- set-up

void TFrameListaDocumento::InizializzaLista()
{
    // Attached while the source is still disabled, so the controls take nothing yet. Call this
    // once for a list: a second call would connect the handlers again and run EditIDChange twice
    // for each row.
    SourceLista->setDataSet(QueryLista);
    listaSeguita_ = QueryLista;
    if (QueryLista) {
        connect(QueryLista, &plat::Dataset::afterScroll, this, [this] {
            // The list's first opening, whichever path opened it: its bound
            // controls take its row here, once, with the display formats its
            // opening gave the fields, before the frame follows the row.
            if (SourceLista && !SourceLista->enabled()) SourceLista->setEnabled(true);
            plat::runGuarded([this] { EditIDChange(); }, this);
        });
        // A closed list has no row to scroll to, so the reset is what tells the frame to empty
        // itself. Resets of an open list are ignored here, because its scroll reports the row.
        connect(QueryLista, &plat::Dataset::dataReset, this, [this] {
            if (!QueryLista->active()) plat::runGuarded([this] { EditIDChange(); }, this);
        });
    }
    // A list opened before this method has already made its first scroll, unheard, so the source
    // is switched on here.
    if (QueryLista && QueryLista->active()) SourceLista->setEnabled(true);
    CollegaAusiliari(ctx(), Transazione2, QueryAux1, QueryAux2);
    // The departure places are read when a description is first asked for.
    partenzeLette_ = false;
}

void TFrameListaDocumento::CaricaLinee(const QStringList& colonne, const std::function<void(const plat::Statement&)>& perRiga)
{
    ComboLinea->clear();
    TTabXForm* c = ctx();
    ComboLinea->addItems(LineeUtente(QueryAux1, ModuloDocumenti, c ? c->GetNumUser() : 0, Politica().TipoLinea, colonne, perRiga));
}

void TFrameListaDocumento::SelezionaLinea(const QString& linea)
{
    // A line not in the list gives index -1, hence an empty current text, and the handler goes on
    // as with no line chosen.
    ComboLinea->setCurrentIndex(ComboLinea->findText(linea, Qt::MatchExactly));
    ComboLineaSelect();
}

// ---------------------------------------------------------------- list SELECT

void TFrameListaDocumento::AggiungiColonne(QStringList& colonne, std::span<const char* const> nomi) const
{
    const QString t = Politica().TabellaTestata;
    // The finished column names are kept from one composition to the next, and they carry the
    // table's name, so they are discarded when the page's table changes.
    if (t != tabellaTesti_) {
        testiColonne_.clear();
        tabellaTesti_ = t;
    }
    for (const char* c : nomi) {
        const std::string_view chiave(c);
        auto it = testiColonne_.find(chiave);
        if (it == testiColonne_.end()) {
            // A plain name is qualified with the head table and a leading '#' marks text used as
            // it stands: with table DDT, "ID" becomes "DDT.ID" while "#X.NOME" becomes "X.NOME".
            const QString nome = L(c);
            it = testiColonne_
                     .emplace(std::string(chiave), nome.startsWith(QLatin1Char('#')) ? nome.mid(1) : t + QLatin1Char('.') + nome)
                     .first;
        }
        colonne << it->second;
    }
}

void TFrameListaDocumento::AggiungiColonneTestata(QStringList& colonne, const QString& tabellaSoggetto) const
{
    static const char* const prima[] = {"ID", "LINEA", "DATADOCUMENTO", "NDOCUMENTO", "CODICECLIENTE"};
    static const char* const dopo[] = {
        "RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST", "CAUSALETRASPORTO",
        "DATAINIZIOTRASP", "ORAINIZIOTRASP", "TRASPORTOACURA", "VETTORE", "PORTO", "PESO", "COLLI", "ASPETTOBENI",
        "SPESETRASPORTO", "SPESEIMBALLO", "NOTE", "LUOGODIPARTENZA", "FATTURATO", "STAMPATO", "SCARICATO",
        "TIPODOCUMENTO", "CODICEINTESTATARIOFATT", "STATOCONTOTERZI", "GENERARENOTEESENZIONE", "CODICEPAGAMENTO",
        "DECORRENZAPAGAMENTO", "CODICEBANCA", "BANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB", "NCONTOCORRENTE",
        "AGENTE", "DIVISA", "CAMBIO", "MOSTRAINVALUTA", "TOTALEIMPONIBILE",
    };
    AggiungiColonne(colonne, prima);
    // This name comes from the party's table and not from the document's head, so the statement
    // built on these columns must join that table.
    colonne << tabellaSoggetto + QStringLiteral(".RAGSOC");
    AggiungiColonne(colonne, dopo);
}

void TFrameListaDocumento::ComponiSelect(QStringList& sql, const QStringList& colonne)
{
    sql << QStringLiteral("SELECT");
    // Each column is a line of its own and all but the last end with a comma: A and B give
    // "SELECT", "A,", "B". The caller goes on with FROM.
    for (int i = 0; i < colonne.size(); ++i) sql << colonne.at(i) + (i + 1 < colonne.size() ? QStringLiteral(",") : QString());
}

void TFrameListaDocumento::FiltriLineaTipo(QStringList& sql, ParametriSql& parametri) const
{
    const QString t = Politica().TabellaTestata;
    const QString linea = ComboLinea->currentText();
    // Each condition starts with AND, so the statement must already have a WHERE with a condition
    // in it. Values travel as parameters, added together with the text that names them.
    if (!linea.isEmpty()) {
        sql << QStringLiteral("AND (") + t + QStringLiteral(".LINEA = :LINEA)");
        parametri.emplace_back(QStringLiteral("LINEA"), linea);
    } else if (TTabXForm* c = ctx(); c && ComboLinea->count() > 0 && ComboLinea->findText(QString()) < 0) {
        // No line is chosen and the combo offers no empty entry, so the lines excluded for the
        // user are left out explicitly. The IS NOT NULL matters: a single null in the subquery
        // would make NOT IN true for no row, and the list would come out empty.
        sql << QStringLiteral("AND (") + t +
                   QStringLiteral(".LINEA NOT IN (SELECT LINEA FROM LINEEUTENTIESCLUSI "
                                  "WHERE CODICEUTENTE = :UTENTE AND LINEA IS NOT NULL))");
        parametri.emplace_back(QStringLiteral("UTENTE"), QString::number(c->GetNumUser()));
    }
    const QString tipo = ComboTipoDoc->currentText();
    if (!tipo.isEmpty()) {
        sql << QStringLiteral("AND (") + t + QStringLiteral(".TIPODOCUMENTO = :TIPODOCUMENTO)");
        parametri.emplace_back(QStringLiteral("TIPODOCUMENTO"), tipo);
    }
}

QString TFrameListaDocumento::ChiaveSelect() const
{
    // What FiltriLineaTipo reads, each part apart from the next ('\n' is in
    // no line's or type's name).
    TTabXForm* c = ctx();
    // The same test as in FiltriLineaTipo. Whatever that method comes to depend on must enter this
    // key too, or two different statements would share one key.
    const bool esclusi = ComboLinea->count() > 0 && ComboLinea->findText(QString()) < 0;
    return Politica().TabellaTestata + QLatin1Char('\n') + ComboLinea->currentText() + QLatin1Char('\n') +
           (esclusi ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\n') + ComboTipoDoc->currentText() +
           QLatin1Char('\n') + QString::number(c ? c->GetNumUser() : -1);
}

// ---------------------------------------------------------------- line and type

void TFrameListaDocumento::ComboLineaSelect()
{
    const QString linea = ComboLinea->currentText();
    const TPoliticaLista p = Politica();
    // UltimaLinea is a pointer to a member of the data module; a page that remembers no line
    // leaves it null.
    if (ModuloDocumenti && p.UltimaLinea) ModuloDocumenti->*p.UltimaLinea = linea;
    // Has to come before the reopening, whose filter reads the type combo: a type left over from
    // the former line would still restrict the list.
    const QString immagine = CaricaTipiDocumento();
    // The new line's types start with none chosen: no type's name stays.
    DecodificaTipoDocumento();
    MostraImmagineLinea(immagine, ImmagineLinea);
    RiapriLista();
}

QString TFrameListaDocumento::CaricaTipiDocumento()
{
    ComboTipoDoc->clear();
    ComboTipiDocCliFor.clear();
    const QString linea = ComboLinea->currentText();
    if (linea.isEmpty()) return {};
    QStringList tipi{QString()};
    // Runs parallel to the type combo, so the empty first entry is added to both. With no line
    // chosen both stay without entries.
    ComboTipiDocCliFor << QString();
    // The line's row joined once beside its types: a line without types
    // still gives its picture.
    QueryAux1.close();
    plat::Statement& st =
        LetturaLinee(QueryAux1, QStringLiteral("SELECT T.LINEA, T.TIPODOCUMENTO, T.COLLEGATOACLIOFOR, L.IMMAGINE FROM "
                                               "RDB$DATABASE LEFT JOIN TIPIDOC T ON T.LINEA = :LINEA LEFT JOIN LINEE L ON "
                                               "L.NOME = :LINEA ORDER BY T.TIPODOCUMENTO"));
    st.setParam(QStringLiteral("LINEA"), linea);
    QString immagine;
    for (st.execQuery(); !st.eof(); st.next()) {
        // The picture belongs to the line and is the same on every row, so it does not matter
        // which row sets it last.
        immagine = st.field(3).asString();
        // A null line marks the single row returned for a line without types. It brings only the
        // picture, and adding it would put a second empty type in the combo.
        if (st.field(0).isNull()) continue;
        tipi << st.field(1).asString();
        ComboTipiDocCliFor << st.field(2).asString();
    }
    st.close();
    ComboTipoDoc->addItems(tipi);
    ComboTipoDoc->setCurrentIndex(0);
    return immagine;
}

void TFrameListaDocumento::ComboTipoDocSelect()
{
    const TPoliticaLista p = Politica();
    // The choice is kept in the member named by the policy, or in TipoDocCorrente when it names
    // none.
    if (ModuloDocumenti) ModuloDocumenti->*(p.TipoDocumento ? p.TipoDocumento : &TDataModuleLert::TipoDocCorrente) =
                             ComboTipoDoc->currentText();
    DecodificaTipoDocumento();
    // The page's own step comes before the reopening, so what it changes already counts for the
    // new list.
    TipoDocumentoScelto();
    RiapriLista();
}

void TFrameListaDocumento::DecodificaTipoDocumento()
{
    LabelTipoDoc->clear();
    const QString tipo = ComboTipoDoc->currentText();
    if (TTabXForm* c = ctx(); c && !tipo.isEmpty())
        LabelTipoDoc->setText(TDecodificheTipiDoc(c, ModuloDocumenti).TipoDocumento(tipo));
}

void TFrameListaDocumento::ButtonLineaClick()
{
    if (ComboLinea->isEnabled()) ComboLinea->setFocus();
}

void TFrameListaDocumento::ButtonTipoDocClick()
{
    // Read before the chooser opens: once that has closed the list, campo would return empty text
    // and the document could not be found again.
    const QString id = campo(QStringLiteral("ID"));
    TTipiDocForm f(this, &ModuloDocumenti);
    f.SettaPerSelezione(ComboLinea->currentText());
    if (f.showModal() != plat::mrOk) {
        // The chooser takes a fresh snapshot on the main transaction, which
        // closes the list: it comes back on the document it stood on.
        if (QueryLista && !QueryLista->active()) {
            RiapriLista();
            if (!id.isEmpty()) QueryLista->locate(QStringLiteral("ID"), id.toLongLong());
        }
        return;
    }
    // Read while the chooser still exists, since its query goes with it. The handler called next
    // reopens the list with the new type, so the former document is not looked for.
    ComboTipoDoc->setCurrentIndex(
        ComboTipoDoc->findText(f.QueryLista.fieldByName(QStringLiteral("TIPODOCUMENTO")).asString(), Qt::MatchExactly));
    ComboTipoDocSelect();
    ComboTipoDoc->setFocus();
}

// ---------------------------------------------------------------- attachments

void TFrameListaDocumento::SenzaAllegati(bool senza)
{
    senzaAllegati_ = senza;
    // Hidden when off, shown again only where it was hidden.
    auto segui = [senza](QWidget* w) {
        if (!w) return;
        // The test for showing again uses isHidden, which concerns the control itself; isVisible
        // would also be false merely because the page is not on screen yet.
        if (senza) w->hide();
        else if (w->isHidden()) w->show();
    };
    segui(ButtonAllegati);
    if (QTableView* griglia = GridAllegati.ifBuilt()) {
        segui(griglia);
    } else if (senza) {
        // The grid was only planned, so the plan is withdrawn instead of building it to hide it.
        GridAllegati.cancelBuildWhenShown();
    } else {
        // Shown: made now, before the page is first laid out (made at its
        // show, the page would be laid out again).
        GridAllegati.get();
    }
    if (senza) TimerAllegati.stop();
}

void TFrameListaDocumento::TimerAllegatiTimer()
{
    // AllegatiDocumentoCorrente also calls this ahead of time, and a wait still running would
    // repeat the work.
    TimerAllegati.stop();
    if (senzaAllegati_) return;
    puntaAllegati();
    if (FormAllegati.ifBuilt()) MostraFileAllegati(*FormAllegati, GridAllegati, ModelloAllegati);
}

TAllegatiForm* TFrameListaDocumento::AllegatiDocumentoCorrente()
{
    // For those who need the attachments before the one-second wait is over. With attachments
    // switched off the form is still pointed at the document, but the grid is left alone.
    if (!allegatiPuntati_) {
        if (senzaAllegati_) puntaAllegati();
        else TimerAllegatiTimer();
    }
    return FormAllegati;
}

void TFrameListaDocumento::puntaAllegati()
{
    // Leaves allegatiPuntati_ false, so the next request tries again.
    if (!FormAllegati) return;
    const TPoliticaLista p = Politica();
    // Customer and supplier are passed only when the policy names their fields. With no current
    // document the form receives -1, so that it does not stay on the former one.
    if (documentoCorrente())
        FormAllegati->SettaDocumento(campo(QStringLiteral("ID")).toInt(), p.TipoAllegati,
                                     p.ClienteAllegati.isEmpty() ? QString() : campo(p.ClienteAllegati),
                                     p.FornitoreAllegati.isEmpty() ? QString() : campo(p.FornitoreAllegati),
                                     p.DescrizioneAllegati + campo(QStringLiteral("DATADOCUMENTO")) + QStringLiteral(" n. ") +
                                         campo(QStringLiteral("NDOCUMENTO")));
    else
        FormAllegati->SettaDocumento(-1, p.TipoAllegati, QString(), QString(), QString());
    allegatiPuntati_ = true;
}

void TFrameListaDocumento::AllegatiDocumentoCambiato()
{
    allegatiPuntati_ = false;
    // Closed at once, not after the wait, so that the former document's files are not offered
    // beside the new row. A form not built yet is left unbuilt.
    if (TAllegatiForm* a = FormAllegati.ifBuilt()) a->TableAllegati.close();
    if (!senzaAllegati_) riparti(TimerAllegati);
}

void TFrameListaDocumento::GridAllegatiDblClick()
{
    if (FormAllegati) FormAllegati->ButtonApri->click();
}

// ---------------------------------------------------------------- QR code and party

void TFrameListaDocumento::ImageQRCodeClick()
{
    const TPoliticaLista p = Politica();
    const QString serDoc = campo(QStringLiteral("SERDOC"));
    // Without a document the ID is empty text and converts to 0, so the presence of a document is
    // passed separately.
    if (!VerificaSerDoc(documentoCorrente(), serDoc, campo(QStringLiteral("LINEA")), campo(QStringLiteral("ID")).toLongLong(),
                        p.SenzaDocumento))
        return;
    TViewQRCodeForm f(this);
    f.Contesto = ctx();
    f.NomeFileExp = p.FileQR;
    f.ChiaveIniExp = p.ChiaveQR;
    f.SettaTesto(serDoc);
    f.showModal();
}

void TFrameListaDocumento::ConsultaCliFor(const QString& codice, bool fornitore, const QString& senzaFornitore)
{
    if (fornitore)
        ConsultaSoggetto(codice, Finestre::RicercaFornitore, senzaFornitore,
                         QStringLiteral("Attenzione: codice fornitore inesistente"));
    else
        ConsultaSoggetto(codice, Finestre::RicercaCliente,
                         QStringLiteral("Nessun cliente specificato. Per inserire un cliente premere Edit"),
                         QStringLiteral("Attenzione: codice cliente inesistente"));
}

void TFrameListaDocumento::ConsultaVeicolo(const QString& codice)
{
    ConsultaSoggetto(codice, Finestre::RicercaVeicolo,
                     QStringLiteral("Nessun veicolo specificato. Per inserire un veicolo premere Edit"),
                     QStringLiteral("Attenzione: codice veicolo inesistente"));
}

// ---------------------------------------------------------------- decoders

std::optional<QString> TFrameListaDocumento::primoValore(const QString& sql, const ParametriSql& parametri)
{
    ImpostaIstruzione(QueryAux2, sql, parametri);
    QueryAux2.open();
    // No value means that no row was found, while empty text means a row whose field is empty or
    // null. QueryAux2 is shared, so it is closed before returning; callers start a new reading
    // first, as descrizionePagamento does.
    std::optional<QString> v;
    if (!QueryAux2.eof()) v = QueryAux2.field(0)->asString();
    QueryAux2.close();
    return v;
}

QStringList TFrameListaDocumento::leggiVeicolo(const QString& codice)
{
    TTabXForm* c = ctx();
    if (!c) return {};
    // A transaction and a query of its own, so the shared auxiliary queries are not disturbed. The
    // query is declared second and therefore destroyed before the transaction it uses.
    plat::Transaction tr;
    AvviaLetturaPropria(c, tr);
    plat::Query q(&c->IBDatabase1, &tr);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT MARCA, MODELLO, VERSIONE, TARGA, TELAIO, TIPOMOTORE, DATAINIZIOGARANZIA "
                                     "FROM VEICOLI WHERE CODICEVEICOLO = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    q.open();
    // Stays empty for an unknown vehicle; otherwise it holds seven texts, empty ones included, so
    // the size tells the two cases apart.
    QStringList v;
    if (!q.eof())
        for (int i = 0; i < q.fieldCount(); ++i) v << q.field(i)->asString();
    q.close();
    tr.commit();
    return v;
}

std::optional<QString> TFrameListaDocumento::descrizionePagamento(const QString& codice)
{
    if (codice.isEmpty() || !ctx()) return std::nullopt;
    TDataModuleAzinel* azinel = ModuloDocumenti ? ModuloDocumenti->ModuloAzinel : nullptr;
    // The external lookup is used unless ModoContabScad is "1", and only when the module is
    // present and enables the function. Its answer is final: PAGAMENT is not read afterwards.
    if (ctx()->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QLatin1String("1") && azinel &&
        azinel->FunzioneEsternaAbilitata(6))
        return azinel->DecodificaDescrizionePagamentEst(codice);
    nuovaLettura();
    return primoValore(QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"),
                       {{QStringLiteral("CODICE"), codice}});
}

bool TFrameListaDocumento::documentoScaricato() const
{
    bool numero = false;
    // Text that is not a number counts as not unloaded: "1" and " 2 " give true, while "0", "x"
    // and empty text give false. The conversion must stand on the left, because it sets the flag
    // tested after it.
    return campo(QStringLiteral("SCARICATO")).trimmed().toInt(&numero) >= 1 && numero;
}

void TFrameListaDocumento::mostraMagazzinoLinea(QLabel* etichetta, const QString& tabellaTestata)
{
    if (!ModuloDocumenti) return;
    // Left empty when the document has no line, so the label loses the former document's text.
    QString testo;
    const QString linea = campo(QStringLiteral("LINEA"));
    if (!linea.isEmpty()) ModuloDocumenti->MagazzinoLineaLabel(linea, tabellaTestata, campo(QStringLiteral("ID")), testo);
    etichetta->setText(testo);
}

void TFrameListaDocumento::ConsultaSoggetto(const QString& codice, const QString& finestra, const QString& senzaCodice,
                                            const QString& inesistente)
{
    // Tested before the code, because without a current row the code is empty as well and the user
    // would be told that it is missing from the document.
    if (!documentoCorrente()) {
        avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    if (codice.isEmpty()) {
        avviso(senzaCodice);
        return;
    }
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerConsultazione");
    r.Codice = codice;
    // Two outcomes are kept apart: a window that did not open ends here without a message, while
    // one that opened but did not find the code leaves Esito false and brings the warning.
    if (!ApriFinestra(finestra, r)) return;
    if (!r.Esito) avviso(inesistente);
}

} // namespace warf
