// The three pages of the register of articles kept in sizes.
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

#include "articles/codes/CatenaClassificazioni.h"
#include "articles/data/ChiamateEsterne.h"
#include "articles/dialogs/ArtImmagForm.h"
#include "articles/data/ImmagineArticolo.h"
#include "articles/insert/ArticoloTaglie.h"
#include "articles/taglie/MagCalzForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The position of a caption here equals its stored code in kCodiciStato, and the edit page relies
// on that: SettaPerEditazione uses the STATUS number as the item index and Memorizza turns the
// index back into the code. Reordering or inserting an entry in one list alone would show and
// store a wrong status.
const QStringList kStati = {QStringLiteral("Attivo"), QStringLiteral("Non attivo"),
                            QStringLiteral("Attivo non movimentabile"), QStringLiteral("Attivo non riordinabile")};
const QStringList kCodiciStato = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

// Single shot with a 400 ms interval: starting a running timer again restarts its wait, so a burst
// of row changes or keystrokes ends in one lookup, made 400 ms after the last of them.
void ritardo(QTimer& t)
{
    t.setSingleShot(true);
    t.setInterval(400);
}

// The caption of classification n as set in the configuration, or "Classificazione n" when the
// setting is empty, so the button beside the field does not end up blank.
QString nomeClassificazione(TDataModuleWarf* dm, int n)
{
    const QString s = dm->Contesto()->ValoreTabX(QStringLiteral("Classificazione%1").arg(n), false);
    return s.isEmpty() ? QStringLiteral("Classificazione %1").arg(n) : s;
}

// Tells whether the choices of classification n depend on the one before it. The setting is
// numbered by the parent: for n = 3 the key read is CollegaClass2. Classification 1 has no parent,
// so n = 1 answers false without a read.
bool collegata(TDataModuleWarf* dm, int n)
{
    return n >= 2 && dm->Contesto()->ValoreTabX(QStringLiteral("CollegaClass%1").arg(n - 1), false) == QStringLiteral("1");
}

// The picture of an article by the company's naming mode: the value of
// the naming field (the notes in mode 9) read by `valore`.
void disegnaImmagine(TDataModuleWarf* dm, QLabel* area, const std::function<QString(const QString&)>& valore)
{
    // The area is blanked before anything else, so each early return below leaves it empty instead
    // of showing the picture of the article drawn before. The size is raised to at least 1 x 1
    // because a pixmap with a zero side is null and cannot be filled.
    QPixmap vuota(area->size().expandedTo(QSize(1, 1)));
    vuota.fill(area->palette().color(QPalette::Window));
    area->setPixmap(vuota);
    TTabXForm* ctx = dm->Contesto();
    const QString cartella = ctx->GetV(QStringLiteral("PercorsoImmagini"));
    const int modo = dm->ImmaginiCollegateA;
    // Modes 1 and 2 name the picture after codes the list does not carry.
    if (cartella.isEmpty() || modo == 1 || modo == 2) return;
    // `valore` is asked for a column name, so both pages share this function: the detail page
    // answers from the list row, the edit page from its own boxes, which may hold values not
    // stored yet. A mode with no column ends here with the blank area.
    const QString campo = modo == 9 ? QStringLiteral("NOTE") : immagine::CampoDelModo(modo);
    if (campo.isEmpty()) return;
    const QString percorso =
        immagine::FileImmagine(cartella, ctx->GetV(QStringLiteral("PercorsoImmagini2")), modo, valore(campo));
    if (!percorso.isEmpty()) immagine::DisegnaImmagine(area, percorso);
}

QLineEdit* numero(QWidget* padre, const QString& nome, int caratteri = 10)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    PuntoInVirgola(e);
    LarghezzaPerCaratteri(e, caratteri);
    return e;
}

// A read-only field for a column of the list. It shows nothing until Inizializza gives it a data
// source and a column. With `caratteri` at 0 the width is left to the layout, as for the two
// descriptions.
plat::DBEdit* campoLista(QWidget* padre, const QString& nome, int caratteri = 0)
{
    auto* e = new plat::DBEdit(padre);
    e->setObjectName(nome);
    e->setReadOnly(true);
    if (caratteri) LarghezzaPerCaratteri(e, caratteri);
    return e;
}


// The purchase values of both pages, each a row panel: the list price and
// three discounts, or the net price and the markup. `crea` makes a field
// (its name and width in characters), `etichetta` its caption.
struct TPannelliAcquisto {
    QWidget *Listino = nullptr, *Netto = nullptr;
    std::array<QLineEdit*, 6> Campi{};   // list price, discounts 1 to 3, net price, markup
};
// Builds both rows whatever the price mode is; the pages pick one later in Inizializza. The fields
// are children of their row panel, so hiding the panel hides captions and fields together.
TPannelliAcquisto pannelliAcquisto(QWidget* padre, const std::function<QLineEdit*(QWidget*, const QString&, int)>& crea,
                                   const std::function<QWidget*(const QString&, QLineEdit*, QWidget*)>& etichetta)
{
    TPannelliAcquisto p;
    p.Listino = new QWidget(padre);
    p.Netto = new QWidget(padre);
    p.Netto->setObjectName(QStringLiteral("PanelPrNetto"));
    for (QWidget* w : {p.Listino, p.Netto}) new QHBoxLayout(w);
    for (QWidget* w : {p.Listino, p.Netto}) w->layout()->setContentsMargins(0, 0, 0, 0);
    // The order of this table is the order of `Campi`, and both page constructors take the fields
    // out by position (0 list price, 1 to 3 discounts, 4 net price, 5 markup). A change of order
    // here must be made there too, and the table must have as many entries as `Campi`.
    const struct {
        const char *nome, *titolo;
        int caratteri;
        bool netto;
    } campi[] = {{"EditPrezzoListinoFornitore", "Pr. List. Forn", 10, false}, {"EditSconto1", "%Sc.1", 5, false},
                 {"EditSconto2", "%Sc.2", 5, false},   {"EditSconto3", "%Sc.3", 5, false},
                 {"EditPrezzoAcquistoNetto", "Pr. Acq. Netto", 10, true}, {"EditPercRicaricoVendita", "% R.Ven", 6, true}};
    for (size_t i = 0; i < p.Campi.size(); ++i) {
        QWidget* w = campi[i].netto ? p.Netto : p.Listino;
        // The field is made before its caption because the caption maker receives the field, yet
        // the caption is added to the layout first and so stands on its left.
        QLineEdit* e = crea(w, QString::fromLatin1(campi[i].nome), campi[i].caratteri);
        w->layout()->addWidget(etichetta(QString::fromLatin1(campi[i].titolo), e, w));
        w->layout()->addWidget(e);
        p.Campi[i] = e;
    }
    // The list price row is the one visible by default, which suits price mode 0; Inizializza
    // swaps the two for mode 1 and hides both for other values.
    p.Netto->hide();
    return p;
}

// The two caption makers passed to pannelliAcquisto. The detail page uses the plain label, which
// ignores the field; the edit page uses the button tied to its field. The second wrapper gives
// EtichettaPulsante the signature that the parameter asks for.
QWidget* etichettaSemplice(const QString& t, QLineEdit*, QWidget* padre) { return new QLabel(t, padre); }
QWidget* etichettaPulsante(const QString& t, QLineEdit* e, QWidget* padre) { return EtichettaPulsante(t, e, padre); }

} // namespace

// ---------------------------------------------------------------- size boxes

TCaselleTaglie::TCaselleTaglie(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelTaglie"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(1);
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int k = 0; k < taglie::kCaselleTaglie; ++k) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("ButtonTaglia%1").arg(k + 1));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("EditTaglia%1").arg(k + 1));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFont(fisso);
        LarghezzaPerCaratteri(e, 5);
        // The maximum is set to the minimum just computed, so the box has a fixed width and the 24
        // boxes stay aligned when the window grows.
        e->setMaximumWidth(e->minimumWidth());
        // Two rows of twelve sizes.
        const int riga = (k / 12) * 2, colonna = k % 12;
        // Each size takes two grid rows, the button above and the stock below. Box k = 13 gives
        // riga = (13 / 12) * 2 = 2 and colonna = 1: its button is in row 2 and its stock in row 3,
        // under the second box of the first line.
        g->addWidget(b, riga, colonna);
        g->addWidget(e, riga + 1, colonna);
        ButtonTaglia[size_t(k)] = b;
        EditTaglia[size_t(k)] = e;
    }
}

void TCaselleTaglie::Svuota()
{
    for (int k = 0; k < taglie::kCaselleTaglie; ++k) {
        ButtonTaglia[size_t(k)]->setText(QString());
        EditTaglia[size_t(k)]->clear();
    }
}

// Reads the labels and sizes with one query, then asks the stock of each size with a separate
// call. One article can therefore cost up to 24 stock calculations, which is why the detail page
// puts this behind a timer.
std::vector<taglie::TRigaTaglia> LeggiTaglie(TDataModuleWarf* dm, const QString& codice)
{
    std::vector<taglie::TRigaTaglia> r;
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The size set of an article is its CLASSIFICAZIONE5, and a size is found in it by
    // DESCRIZIONE2. The left join keeps a size that the set does not hold, with a null label and a
    // null NRIGA; NULLS LAST puts it after the known sizes, in ID order. Rows without ESTENSIONE
    // are not sizes and are left out.
    st.setSql(QStringLiteral("SELECT FIRST 24 T.DESCRIZIONE1, A.ESTENSIONE FROM ANAMAG A LEFT JOIN TAGLIEOPERATIVE T "
                             "ON T.CODICE = A.CLASSIFICAZIONE5 AND T.DESCRIZIONE2 = A.ESTENSIONE "
                             "WHERE A.CODICE = :CODICE AND A.ESTENSIONE IS NOT NULL ORDER BY T.NRIGA NULLS LAST, A.ID"));
    st.setParam(QStringLiteral("CODICE"), codice);
    // The rows are collected first, so the cursor has been read to its end before the stock
    // calculations start.
    std::vector<std::pair<QString, QString>> righe;
    for (st.execQuery(); !st.eof(); st.next()) righe.push_back({st.field(0).asString(), st.field(1).asString()});
    // The date is taken once, so the sizes of one reading share the same day even if midnight
    // passes between two calls.
    const QString oggi = plat::dateToStr(QDate::currentDate());
    for (const auto& [etichetta, estensione] : righe)
        r.push_back({etichetta, dm->CalcolaQuantitaPresente(dm->MagazzinoCorrente, dm->IDAperturaCorrente, QString(), oggi,
                                                             codice, estensione)});
    return r;
}

// Emptying first means that an empty code, a shorter size set or an error during the reading
// leaves blank boxes, not stock of another article. The query hands over at most 24 rows; the
// boxes that CaselleTaglie returns are used as indexes into the two arrays, so they must not
// exceed 24 either.
void TCaselleTaglie::Carica(TDataModuleWarf* dm, const QString& codice)
{
    Svuota();
    if (codice.isEmpty()) return;
    const auto caselle = taglie::CaselleTaglie(LeggiTaglie(dm, codice));
    for (size_t k = 0; k < caselle.size(); ++k) {
        ButtonTaglia[k]->setText(caselle[k].Etichetta);
        EditTaglia[k]->setText(caselle[k].Giacenza);
    }
}

// ---------------------------------------------------------------- detail page

TFrameMagCalzEdit1::TFrameMagCalzEdit1(QWidget* parent) : TFrameRegistroEdit1(parent, true)
{
    setObjectName(QStringLiteral("FrameMagCalzEdit1"));
    QGridLayout* g = LayoutCampi;
    // The running grid row. Widgets that share a row use `r`, and the last of them moves it on
    // with `r++`; a widget added in between has to keep that pattern or the rows below overlap.
    int r = 0;
    EditCodice1 = campoLista(AreaCampi, QStringLiteral("EditCodice1"), 20);
    ButtonCodice1 = new QPushButton(QStringLiteral("&Cod. Art. 1"), AreaCampi);
    ButtonCodice1->setObjectName(QStringLiteral("ButtonCodice1"));
    g->addWidget(ButtonCodice1, r, 0);
    g->addWidget(EditCodice1, r++, 1);
    EditDescrizione1 = campoLista(AreaCampi, QStringLiteral("EditDescrizione1"));
    EditDescrizione2 = campoLista(AreaCampi, QStringLiteral("EditDescrizione2"));
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), AreaCampi), r, 0);
    g->addWidget(EditDescrizione1, r++, 1, 1, 3);
    g->addWidget(EditDescrizione2, r++, 1, 1, 3);
    // The arrays count from 0 while captions, object names and columns count from 1: position 4 is
    // Classificazione 5, the size set.
    for (int n = 0; n < 6; ++n) {
        ButtonClassificazione[size_t(n)] = new QPushButton(QStringLiteral("Classificazione %1").arg(n + 1), AreaCampi);
        ButtonClassificazione[size_t(n)]->setFlat(true);
        EditClassificazione[size_t(n)] = campoLista(AreaCampi, QStringLiteral("EditClassificazione%1").arg(n + 1), 10);
        StaticClassificazione[size_t(n)] = new QLabel(AreaCampi);
        StaticClassificazione[size_t(n)]->setObjectName(QStringLiteral("StaticClassificazione%1").arg(n + 1));
        EtichettaDecodifica(StaticClassificazione[size_t(n)]);
        g->addWidget(ButtonClassificazione[size_t(n)], r, 0);
        g->addWidget(EditClassificazione[size_t(n)], r, 1);
        g->addWidget(StaticClassificazione[size_t(n)], r++, 2, 1, 2);
    }
    EditFornitore = campoLista(AreaCampi, QStringLiteral("EditFornitore"), 10);
    StaticRagSoc = new QLabel(AreaCampi);
    StaticRagSoc->setObjectName(QStringLiteral("StaticRagSoc"));
    EtichettaDecodifica(StaticRagSoc);
    g->addWidget(new QLabel(QStringLiteral("Fornitore"), AreaCampi), r, 0);
    g->addWidget(EditFornitore, r, 1);
    g->addWidget(StaticRagSoc, r++, 2, 1, 2);
    EditCodIva = campoLista(AreaCampi, QStringLiteral("EditCodIva"), 5);
    StaticAliquota = new QLabel(AreaCampi);
    StaticAliquota->setObjectName(QStringLiteral("StaticAliquota"));
    StaticDescrizioneIva = new QLabel(AreaCampi);
    StaticDescrizioneIva->setObjectName(QStringLiteral("StaticDescrizioneIva"));
    EtichettaDecodifica(StaticDescrizioneIva);
    g->addWidget(new QLabel(QStringLiteral("Iva"), AreaCampi), r, 0);
    g->addWidget(EditCodIva, r, 1);
    g->addWidget(StaticAliquota, r, 2);
    g->addWidget(StaticDescrizioneIva, r++, 3);

    // The purchase values: list price and discounts, or net price and markup.
    const TPannelliAcquisto acquisto = pannelliAcquisto(
        AreaCampi, [](QWidget* w, const QString& nome, int caratteri) { return campoLista(w, nome, caratteri); },
        etichettaSemplice);
    PanelPrListino = acquisto.Listino;
    PanelPrNetto = acquisto.Netto;
    // These casts hold because the lambda above makes the fields with campoLista, which creates
    // plat::DBEdit objects. If it made plain line edits, the casts would still compile and then be
    // undefined behaviour.
    EditPrezzoListinoFornitore = static_cast<plat::DBEdit*>(acquisto.Campi[0]);
    EditSconto1 = static_cast<plat::DBEdit*>(acquisto.Campi[1]);
    EditSconto2 = static_cast<plat::DBEdit*>(acquisto.Campi[2]);
    EditSconto3 = static_cast<plat::DBEdit*>(acquisto.Campi[3]);
    EditPrezzoAcquistoNetto = static_cast<plat::DBEdit*>(acquisto.Campi[4]);
    EditPercRicaricoVendita = static_cast<plat::DBEdit*>(acquisto.Campi[5]);
    // Both panels are put in the same grid row, since no more than one of them is shown.
    g->addWidget(PanelPrListino, r, 0, 1, 4);
    g->addWidget(PanelPrNetto, r++, 0, 1, 4);
    EditPrezzoVendita = campoLista(AreaCampi, QStringLiteral("EditPrezzoVendita"), 10);
    g->addWidget(new QLabel(QStringLiteral("Prezzo Ven."), AreaCampi), r, 0);
    g->addWidget(EditPrezzoVendita, r++, 1);
    MemoNote = new QPlainTextEdit(AreaCampi);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setReadOnly(true);
    MemoNote->setMaximumHeight(60);
    g->addWidget(new QLabel(QStringLiteral("Note"), AreaCampi), r, 0);
    g->addWidget(MemoNote, r++, 1, 1, 3);

    // Right of the fields: status, selection, picture, sizes.
    RadioStatus = new TGruppoScelte(QStringLiteral("Status"), kStati, kCodiciStato, AreaCampi);
    RadioStatus->setObjectName(QStringLiteral("RadioStatus"));
    RadioStatus->SetSolaLettura(true);
    // Column 4 is filled by fixed row numbers beside the fields: status in rows 0 to 4, selection
    // in row 5, picture in rows 6 to 11. They do not follow `r`, so adding field rows on the left
    // shifts what stands beside them.
    g->addWidget(RadioStatus, 0, 4, 5, 1);
    auto* panelOp = new QWidget(AreaCampi);
    panelOp->setObjectName(QStringLiteral("PanelOpMassiva"));
    auto* po = new QHBoxLayout(panelOp);
    po->setContentsMargins(0, 0, 0, 0);
    CheckOpMassiva = new QCheckBox(QStringLiteral("&Sel. per op. massiva"), panelOp);
    CheckOpMassiva->setObjectName(QStringLiteral("CheckOpMassiva"));
    LabelRecordSel = new QLabel(panelOp);
    LabelRecordSel->setObjectName(QStringLiteral("LabelRecordSel"));
    ButtonResetOpMassiva = new QToolButton(panelOp);
    ButtonResetOpMassiva->setObjectName(QStringLiteral("ButtonResetOpMassiva"));
    ButtonResetOpMassiva->setText(QStringLiteral("\u2716"));
    ButtonResetOpMassiva->setToolTip(QStringLiteral("Reset Op. massiva"));
    po->addWidget(CheckOpMassiva);
    po->addWidget(new QLabel(QStringLiteral("Record sel.:"), panelOp));
    po->addWidget(LabelRecordSel);
    po->addWidget(ButtonResetOpMassiva);
    g->addWidget(panelOp, 5, 4);
    ImmagineArticolo = new QLabel(AreaCampi);
    ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
    ImmagineArticolo->setFixedSize(200, 150);
    ImmagineArticolo->setFrameShape(QFrame::Box);
    ImmagineArticolo->setAlignment(Qt::AlignCenter);
    ImmagineArticolo->setContextMenuPolicy(Qt::CustomContextMenu);
    g->addWidget(ImmagineArticolo, 6, 4, 6, 1, Qt::AlignCenter);
    Caselle = new TCaselleTaglie(AreaCampi);
    g->addWidget(Caselle, r++, 0, 1, 5);
    g->setColumnStretch(3, 1);

    // The buttons come back in the order of the captions, so the two indexes below depend on this
    // list.
    auto comandi = AggiungiPulsanti({QStringLiteral("&Ricerche"), QStringLiteral("Pagina 2")}, 100);
    ButtonRicerche = comandi[0];
    ButtonRicerche->setObjectName(QStringLiteral("ButtonRicerche"));
    ButtonPagina2 = comandi[1];
    ButtonPagina2->setObjectName(QStringLiteral("ButtonPagina2"));
    ButtonPagina2->hide();
    // The base page may have no refresh button, hence the test before naming it.
    if (ButtonAggiorna) ButtonAggiorna->setObjectName(QStringLiteral("ButtonAggiorna"));

    PopupMenuMagEdit1 = new QMenu(this);
    Immagini1 = PopupMenuMagEdit1->addAction(QStringLiteral("Immagini"));
    Rendinonattivo1 = PopupMenuMagEdit1->addAction(QStringLiteral("Rendi non attivo"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuMagEdit1->popup(mapToGlobal(p)); });
    // The picture has its own custom menu policy, so a right click on it raises the signal of the
    // label and not that of the page. It needs this second connection, and the point must be
    // mapped from the label, because it is relative to it.
    connect(ImmagineArticolo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuMagEdit1->popup(ImmagineArticolo->mapToGlobal(p)); });
    // A QLabel has no double click signal; the page watches its events in eventFilter.
    ImmagineArticolo->installEventFilter(this);

    for (QTimer* t : {&TimerCodice1, &TimerFornitore, &TimerCodIVA, &TimerClassificazioni}) ritardo(*t);
    // Turns a method of the page into a slot that runs it inside runGuarded, as the other handlers
    // do, so an exception from a lookup does not travel into the Qt event loop.
    auto guardia = [this](auto f) { return [this, f] { plat::runGuarded([&] { (this->*f)(); }, this); }; };
    connect(&TimerCodice1, &QTimer::timeout, this, [this] {
        // The code is read when the timer fires, not when it was started, so the sizes loaded are
        // those of the row current at that moment.
        plat::runGuarded([this] { Caselle->Carica(dm_, EditCodice1->text()); }, this);
    });
    connect(&TimerFornitore, &QTimer::timeout, this, guardia(&TFrameMagCalzEdit1::DecodificaFornitore));
    connect(&TimerCodIVA, &QTimer::timeout, this, guardia(&TFrameMagCalzEdit1::DecodificaCodIva));
    connect(&TimerClassificazioni, &QTimer::timeout, this, guardia(&TFrameMagCalzEdit1::DecodificaClassificazioni));
}

// Must run once, before the list moves: the row handler and the timers use dm_ without a test, and
// a second call would connect the handler twice and run it twice per row. The data source needs
// its dataset already set, since the signals of that dataset are connected at the end.
void TFrameMagCalzEdit1::Inizializza(TDataModuleWarf* dm, plat::DataSource* sorgente, int aspettoPrezzi)
{
    dm_ = dm;
    sorgente_ = sorgente;
    AspettoPrezzi = aspettoPrezzi;
    TTabXForm* ctx = dm->Contesto();
    AbilitaPagina2 = ctx->ValoreTabX(QStringLiteral("AbilitaPag2AnaMag"), false) == QStringLiteral("1");
    ButtonPagina2->setVisible(AbilitaPagina2);
    // The long descriptions of the lists not linked to their parent, read once.
    std::vector<int> libere;
    for (int n = 1; n <= 6; ++n) {
        ButtonClassificazione[size_t(n - 1)]->setText(nomeClassificazione(dm, n));
        collegata_[size_t(n - 1)] = collegata(dm, n);
        // Only unlinked lists can be decoded from memory by description alone. For a linked one
        // the answer also depends on the parent value, so it is left to the query in
        // DecodificaClassificazioni.
        if (!collegata_[size_t(n - 1)]) libere.push_back(n);
    }
    // The map is keyed by Descrizione because that is the text an article row holds, and gives
    // back Descrizione1. emplace keeps the first entry when a description occurs twice in a list.
    for (const auto& [n, voci] : LeggiListeClassificazioni(*ctx, libere, false))
        for (const TVoceClassificazione& v : voci) descrizioni_[n].emplace(v.Descrizione, v.Descrizione1);

    auto lega = [sorgente](plat::DBEdit* e, const QString& campo) {
        e->setDataSource(sorgente);
        e->setDataField(campo);
    };
    lega(EditCodice1, QStringLiteral("CODICE"));
    lega(EditDescrizione1, QStringLiteral("DESCRIZIONE1"));
    lega(EditDescrizione2, QStringLiteral("DESCRIZIONE2"));
    for (int n = 0; n < 6; ++n) lega(EditClassificazione[size_t(n)], QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1));
    lega(EditFornitore, QStringLiteral("FORNITORE"));
    lega(EditCodIva, QStringLiteral("CODIVA"));
    lega(EditPrezzoVendita, QStringLiteral("PREZZOVENDITA"));
    // Only the columns of the chosen price mode are bound: net price and markup for 1, list price
    // and discounts for 0. FormattaVisualizzazioneCampi follows the same split, so a new mode has
    // to be added in both.
    if (AspettoPrezzi == 1) {
        PanelPrListino->hide();
        PanelPrNetto->show();
        lega(EditPrezzoAcquistoNetto, QStringLiteral("PREZZOACQUISTONETTO"));
        lega(EditPercRicaricoVendita, QStringLiteral("PERCRICARICOVENDITA"));
    } else if (AspettoPrezzi == 0) {
        lega(EditPrezzoListinoFornitore, QStringLiteral("PREZZOLISTINOFORNITORE"));
        lega(EditSconto1, QStringLiteral("SCONTO1"));
        lega(EditSconto2, QStringLiteral("SCONTO2"));
        lega(EditSconto3, QStringLiteral("SCONTO3"));
    } else {
        // Other values list no purchase column: nothing is shown for them.
        PanelPrListino->hide();
    }
    plat::Dataset* ds = sorgente->dataSet();
    // Both signals lead to the same update and can come one after the other for a single opening;
    // rigaCambiata recognises the repeated code and does not reload it while its timer is pending.
    connect(ds, &plat::Dataset::afterScroll, this, [this] { plat::runGuarded([this] { rigaCambiata(); }, this); });
    connect(ds, &plat::Dataset::dataReset, this, [this] { plat::runGuarded([this] { rigaCambiata(); }, this); });
}

QString NoteArticolo(TDataModuleWarf* dm, const QString& codice)
{
    if (codice.isEmpty()) return QString();
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Taking any one row is enough because the sizes hold the same notes. The NOT NULL filter
    // passes over a size with no notes in favour of one that has them; when no size has any, the
    // result is empty and so is the returned text.
    st.setSql(QStringLiteral("SELECT FIRST 1 NOTE FROM ANAMAG WHERE CODICE = :CODICE AND NOTE IS NOT NULL"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    return st.eof() ? QString() : st.field(0).asString();
}

// Notes come from the box because the list has no such column, so MemoNote must be filled before a
// picture named by the notes is looked for. A closed or empty list and an unknown column give an
// empty text, which lets callers skip their own tests.
QString TFrameMagCalzEdit1::campo(const QString& nome) const
{
    if (nome == QStringLiteral("NOTE")) return MemoNote->toPlainText();
    plat::Dataset* ds = sorgente_ ? sorgente_->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    plat::Field* f = ds->findField(nome);
    return f ? f->asString() : QString();
}

// Runs at each move of the list. What is in memory is shown at once, what needs a query for a
// label or a stock waits for the timers. The boxes are read as text here, so they must already
// show the new row.
void TFrameMagCalzEdit1::rigaCambiata()
{
    RadioStatus->SetCodice(campo(QStringLiteral("STATUS")).isEmpty() ? QString() : campo(QStringLiteral("STATUS")));
    {
        // Setting the box from the row must not look like a click of the user; with its signals
        // blocked, whoever listens to the box is not told of this change.
        QSignalBlocker b(CheckOpMassiva);
        CheckOpMassiva->setChecked(campo(QStringLiteral("OPMASSIVA")) == QStringLiteral("1"));
    }
    // The decoded texts are cleared at once, otherwise the name and rate of the previous row would
    // stand beside the new codes until the timers fire.
    StaticRagSoc->clear();
    StaticAliquota->clear();
    StaticDescrizioneIva->clear();
    for (int n = 0; n < 6; ++n) {
        StaticClassificazione[size_t(n)]->clear();
        if (collegata_[size_t(n)]) continue;
        // A value that is no longer in its list finds no entry and leaves the label blank.
        const auto& m = descrizioni_[n + 1];
        const auto it = m.find(EditClassificazione[size_t(n)]->text());
        if (it != m.end()) StaticClassificazione[size_t(n)]->setText(it->second);
    }
    // start() restarts a pending wait. With rows entered at 0, 100 and 200 ms, the lookups run
    // once, at about 600 ms, for the third row.
    TimerFornitore.start();
    TimerCodIVA.start();
    TimerClassificazioni.start();
    // A new article: its notes and picture at once, the sizes once the
    // list rests.
    const QString codice = EditCodice1->text();
    // A repeated signal for the same code is ignored while its sizes are still pending. Once the
    // timer has fired, the same code is loaded again, so a refresh of the list also renews notes,
    // picture and stock.
    if (codice != codiceMostrato_ || !TimerCodice1.isActive()) {
        codiceMostrato_ = codice;
        // The notes go first: in picture mode 9 CaricaImmagine reads them back from this box
        // through campo.
        MemoNote->setPlainText(NoteArticolo(dm_, codice));
        TimerCodice1.stop();
        CaricaImmagine();
        // The old stock is removed before the wait, so for those 400 ms the boxes are blank and do
        // not show quantities of another article.
        Caselle->Svuota();
        TimerCodice1.start();
    }
}

bool TFrameMagCalzEdit1::eventFilter(QObject* o, QEvent* e)
{
    // A double click views the picture.
    if (o == ImmagineArticolo && e->type() == QEvent::MouseButtonDblClick) {
        // SlotModulo starts as null and is set from outside the page; without it, or with no
        // current article, nothing opens. The double click is consumed in either case.
        plat::runGuarded([this] {
            if (SlotModulo && !campo(QStringLiteral("CODICE")).isEmpty())
                AnteprimaImmagineArticolo(SlotModulo, [this](const QString& c) { return campo(c); }, this);
        }, this);
        return true;
    }
    return TFrameRegistroEdit1::eventFilter(o, e);
}

void TFrameMagCalzEdit1::AbilitaControlli(bool on)
{
    TFrameRegistroEdit1::AbilitaControlli(on);
    for (QWidget* w : {static_cast<QWidget*>(ButtonCodice1), static_cast<QWidget*>(ButtonRicerche)}) w->setEnabled(on);
}

// The formats are functions attached to the field objects of the open dataset, so a closed list is
// left alone and columns that the query does not carry are skipped.
void TFrameMagCalzEdit1::FormattaVisualizzazioneCampi()
{
    plat::Dataset* ds = sorgente_ ? sorgente_->dataSet() : nullptr;
    if (!ds || !ds->active()) return;
    auto formato = [ds](const QString& nome, const QString& f) {
        // A null shows as blank, which keeps it apart from a real zero. The format is captured by
        // value because the function outlives this call.
        if (plat::Field* c = ds->findField(nome))
            c->displayText = [f](const plat::Value& v) { return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat()); };
    };
    // Builds the price format from the number of decimals: with Decimali = 2 it is ",0.00", with 3
    // it is ",0.000". Discounts and markup keep two decimals whatever that setting is.
    const QString prezzi = QStringLiteral(",0.") + QString(dm_->Decimali, QLatin1Char('0'));
    formato(QStringLiteral("PREZZOVENDITA"), prezzi);
    if (AspettoPrezzi == 0) {
        formato(QStringLiteral("PREZZOLISTINOFORNITORE"), prezzi);
        for (int s = 1; s <= 3; ++s) formato(QStringLiteral("SCONTO%1").arg(s), QStringLiteral(",0.00"));
    } else if (AspettoPrezzi == 1) {
        formato(QStringLiteral("PREZZOACQUISTONETTO"), prezzi);
        formato(QStringLiteral("PERCRICARICOVENDITA"), QStringLiteral(",0.00"));
    }
}

void TFrameMagCalzEdit1::CaricaImmagine()
{
    disegnaImmagine(dm_, ImmagineArticolo, [this](const QString& c) { return campo(c); });
}

void TFrameMagCalzEdit1::DecodificaFornitore() { StaticRagSoc->setText(RagSocFornitoreArticoli(dm_, EditFornitore->text())); }

void TFrameMagCalzEdit1::DecodificaCodIva()
{
    QString aliquota, descrizione;
    AiutoCodIva(dm_->Contesto(), EditCodIva->text(), aliquota, descrizione);
    StaticAliquota->setText(aliquota);
    StaticDescrizioneIva->setText(descrizione);
}

// Decodes the linked classifications, one query for each that has both its own value and a parent
// value. It starts from 2 because the first has no parent; the unlinked ones were already filled
// by rigaCambiata.
void TFrameMagCalzEdit1::DecodificaClassificazioni()
{
    TTabXForm* ctx = dm_->Contesto();
    for (int n = 2; n <= 6; ++n) {
        if (!collegata_[size_t(n - 1)]) continue;
        const QString valore = EditClassificazione[size_t(n - 1)]->text(), padre = EditClassificazione[size_t(n - 2)]->text();
        if (valore.isEmpty() || padre.isEmpty()) continue;
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The same description may occur under several parents, so the parent's description takes
        // part in the search. For n = 3 the query joins CLASSIFICAZIONE3 with CLASSIFICAZIONE2.
        // The table numbers come from the loop; the values of the row are passed as parameters.
        st.setSql(QStringLiteral("SELECT FIRST 1 C.DESCRIZIONE1 FROM CLASSIFICAZIONE%1 C JOIN CLASSIFICAZIONE%2 P "
                                 "ON C.CODICECOLLEGAMENTO = P.CODICE WHERE C.DESCRIZIONE = :VALORE AND P.DESCRIZIONE = :PADRE")
                      .arg(n)
                      .arg(n - 1));
        st.setParam(QStringLiteral("VALORE"), valore);
        st.setParam(QStringLiteral("PADRE"), padre);
        st.execQuery();
        // Without a match the label stays blank, as rigaCambiata left it.
        if (!st.eof()) StaticClassificazione[size_t(n - 1)]->setText(st.field(0).asString());
    }
}

// ---------------------------------------------------------------- edit page

TFrameMagCalzEdit2::TFrameMagCalzEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameMagCalzEdit2"));
    QGridLayout* g = LayoutCampi;
    int r = 0;
    EditCodice1 = new QLineEdit(AreaCampi);
    EditCodice1->setObjectName(QStringLiteral("EditCodice1"));
    EditCodice1->setReadOnly(true);
    EditCodice1->setFocusPolicy(Qt::NoFocus);
    LarghezzaPerCaratteri(EditCodice1, 20);
    g->addWidget(new QLabel(QStringLiteral("Cod. Art. 1"), AreaCampi), r, 0);
    g->addWidget(EditCodice1, r++, 1);
    EditDescrizione1 = new QLineEdit(AreaCampi);
    EditDescrizione1->setObjectName(QStringLiteral("EditDescrizione1"));
    EditDescrizione1->setMaxLength(50);
    EditDescrizione2 = new QLineEdit(AreaCampi);
    EditDescrizione2->setObjectName(QStringLiteral("EditDescrizione2"));
    EditDescrizione2->setMaxLength(50);
    g->addWidget(EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione1, AreaCampi), r, 0);
    g->addWidget(EditDescrizione1, r++, 1, 1, 3);
    g->addWidget(EditDescrizione2, r++, 1, 1, 3);
    // Six grid rows are kept free here for the classification lists. They can be built only in
    // Inizializza, because their names, links and contents come from the data module, and this row
    // number tells it where to put them.
    PrimaRigaClassificazioni = r;
    r += 6;
    EditFornitore = new QLineEdit(AreaCampi);
    EditFornitore->setObjectName(QStringLiteral("EditFornitore"));
    LarghezzaPerCaratteri(EditFornitore, 10);
    ButtonFornitore = new QPushButton(QStringLiteral("&Fornitore"), AreaCampi);
    ButtonFornitore->setObjectName(QStringLiteral("ButtonFornitore"));
    StaticRagSoc = new QLabel(AreaCampi);
    StaticRagSoc->setObjectName(QStringLiteral("StaticRagSoc"));
    EtichettaDecodifica(StaticRagSoc);
    g->addWidget(ButtonFornitore, r, 0);
    g->addWidget(EditFornitore, r, 1);
    g->addWidget(StaticRagSoc, r++, 2, 1, 2);
    EditCodIva = new QLineEdit(AreaCampi);
    EditCodIva->setObjectName(QStringLiteral("EditCodIva"));
    LarghezzaPerCaratteri(EditCodIva, 5);
    ButtonCodIva = new QPushButton(QStringLiteral("Iva"), AreaCampi);
    ButtonCodIva->setObjectName(QStringLiteral("ButtonCodIva"));
    StaticAliquota = new QLabel(AreaCampi);
    StaticDescrizioneIva = new QLabel(AreaCampi);
    EtichettaDecodifica(StaticDescrizioneIva);
    g->addWidget(ButtonCodIva, r, 0);
    g->addWidget(EditCodIva, r, 1);
    g->addWidget(StaticAliquota, r, 2);
    g->addWidget(StaticDescrizioneIva, r++, 3);

    const TPannelliAcquisto acquisto = pannelliAcquisto(
        AreaCampi, [](QWidget* w, const QString& nome, int caratteri) { return numero(w, nome, caratteri); },
        etichettaPulsante);
    PanelPrListino = acquisto.Listino;
    PanelPrNetto = acquisto.Netto;
    EditPrezzoListinoFornitore = acquisto.Campi[0];
    EditSconto1 = acquisto.Campi[1];
    EditSconto2 = acquisto.Campi[2];
    EditSconto3 = acquisto.Campi[3];
    EditPrezzoAcquistoNetto = acquisto.Campi[4];
    EditPercRicaricoVendita = acquisto.Campi[5];
    // The markup is a result of CalcolaRicarico, not an entry, so it takes neither typing nor
    // focus.
    EditPercRicaricoVendita->setReadOnly(true);
    EditPercRicaricoVendita->setFocusPolicy(Qt::NoFocus);
    g->addWidget(PanelPrListino, r, 0, 1, 4);
    g->addWidget(PanelPrNetto, r++, 0, 1, 4);
    EditPrezzoVendita = numero(AreaCampi, QStringLiteral("EditPrezzoVendita"));
    ButtonPrezzoVendita = EtichettaPulsante(QStringLiteral("Prezzo Ven."), EditPrezzoVendita, AreaCampi);
    ButtonPrezzoVendita->setObjectName(QStringLiteral("ButtonPrezzoVendita"));
    g->addWidget(ButtonPrezzoVendita, r, 0);
    g->addWidget(EditPrezzoVendita, r++, 1);
    MemoNote = new QPlainTextEdit(AreaCampi);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setMaximumHeight(60);
    g->addWidget(EtichettaPulsante(QStringLiteral("Note"), MemoNote, AreaCampi), r, 0);
    g->addWidget(MemoNote, r++, 1, 1, 3);
    RadioStatus = new TGruppoScelte(QStringLiteral("Status"), kStati, kCodiciStato, AreaCampi);
    RadioStatus->setObjectName(QStringLiteral("RadioStatus"));
    g->addWidget(RadioStatus, 0, 4, 5, 1);
    ImmagineArticolo = new QLabel(AreaCampi);
    ImmagineArticolo->setObjectName(QStringLiteral("ImmagineArticolo"));
    ImmagineArticolo->setFixedSize(200, 150);
    ImmagineArticolo->setFrameShape(QFrame::Box);
    g->addWidget(ImmagineArticolo, 6, 4, 6, 1, Qt::AlignCenter);
    Caselle = new TCaselleTaglie(AreaCampi);
    g->addWidget(Caselle, r++, 0, 1, 5);
    g->setColumnStretch(3, 1);

    ButtonPagina2 = new QPushButton(QStringLiteral("Pagina 2"), this);
    ButtonPagina2->setObjectName(QStringLiteral("ButtonPagina2"));
    // Puts the button at position 2 of the button bar. This relies on the layout of the base page:
    // its second item must be a box layout, and nothing checks it, so a change of that structure
    // has to be followed here.
    static_cast<QBoxLayout*>(static_cast<QBoxLayout*>(layout())->itemAt(1)->layout())->insertWidget(2, ButtonPagina2);
    ButtonPagina2->hide();

    for (QTimer* t : {&TimerFornitore, &TimerCodIVA}) ritardo(*t);
    // textChanged also comes from setText, so loading an article or choosing from the search
    // decodes the supplier the same way as typing does. The old name disappears at once and the
    // new one is looked up when the typing pauses. The VAT code below works alike.
    connect(EditFornitore, &QLineEdit::textChanged, this, [this] {
        StaticRagSoc->clear();
        TimerFornitore.start();
    });
    connect(EditCodIva, &QLineEdit::textChanged, this, [this] {
        StaticAliquota->clear();
        StaticDescrizioneIva->clear();
        TimerCodIVA.start();
    });
    connect(&TimerFornitore, &QTimer::timeout, this, [this] {
        plat::runGuarded([this] { StaticRagSoc->setText(RagSocFornitoreArticoli(dm_, EditFornitore->text())); }, this);
    });
    connect(&TimerCodIVA, &QTimer::timeout, this, [this] {
        plat::runGuarded([this] {
            QString aliquota, descrizione;
            AiutoCodIva(dm_->Contesto(), EditCodIva->text(), aliquota, descrizione);
            StaticAliquota->setText(aliquota);
            StaticDescrizioneIva->setText(descrizione);
        }, this);
    });
    connect(ButtonFornitore, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonFornitoreClick(); }, this); });
    connect(ButtonCodIva, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonCodIvaClick(); }, this); });
    connect(ButtonPagina2, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonPagina2Click(); }, this); });
    // The markup follows the net and the sale price when they are left.
    for (QLineEdit* e : {EditPrezzoVendita, EditPrezzoAcquistoNetto})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // The modified flag is set by typing and reset by setText, so merely passing through
            // the box does not recompute a stored markup. It is cleared here because
            // editingFinished can come again, on Return and then on leaving the box. Outside price
            // mode 1 the result lands in a hidden box that Memorizza does not write.
            if (e->isModified()) {
                e->setModified(false);
                CalcolaRicarico();
            }
        });
    connect(MemoNote, &QPlainTextEdit::textChanged, this, [this] {
        // With mode 9 the notes name the picture, so it follows them as they are typed. The test
        // on dm_ covers changes of the text before Inizializza.
        if (dm_ && dm_->ImmaginiCollegateA == 9) CaricaImmagine();
    });
}

void TFrameMagCalzEdit2::Inizializza(TDataModuleWarf* dm, int aspettoPrezzi)
{
    dm_ = dm;
    AspettoPrezzi = aspettoPrezzi;
    AbilitaPagina2 = dm->Contesto()->ValoreTabX(QStringLiteral("AbilitaPag2AnaMag"), false) == QStringLiteral("1");
    ButtonPagina2->setVisible(AbilitaPagina2);
    Classificazioni = new TCatenaClassificazioni(
        AreaCampi, dm, {1, 2, 3, 4, 5, 6}, [dm](int n) { return nomeClassificazione(dm, n); },
        [dm](int n) { return collegata(dm, n); });
    // The lists are filled from 1 upwards, so a parent list is filled before the one that may
    // depend on it.
    for (int n = 1; n <= 6; ++n) {
        auto& l = Classificazioni->lista(n);
        LayoutCampi->addWidget(l.Bottone, PrimaRigaClassificazioni + n - 1, 0);
        LayoutCampi->addWidget(l.Combo, PrimaRigaClassificazioni + n - 1, 1, 1, 3);
        Classificazioni->Riempi(n);
        // The size set is chosen at the creation and never changes.
        if (n == 5) {
            l.Combo->setEnabled(false);
            l.Bottone->setEnabled(false);
        }
        // Picture modes 3 to 8 stand for classifications 1 to 6, hence n + 2: in mode 5 a new
        // choice in list 3 redraws the picture. `activated` answers only to the user; when an
        // article is loaded, SettaPerEditazione draws the picture itself.
        connect(l.Combo, &QComboBox::activated, this, [this, n] {
            if (dm_->ImmaginiCollegateA == n + 2) CaricaImmagine();
        });
    }
    if (AspettoPrezzi == 1) {
        PanelPrListino->hide();
        PanelPrNetto->show();
    } else if (AspettoPrezzi != 0) {
        PanelPrListino->hide();
    }
}

void TFrameMagCalzEdit2::AbilitaControlli(bool on)
{
    TFrameRegistroEdit2::AbilitaControlli(on);
    ButtonFornitore->setEnabled(on);
}

// Fills the page from the current list row, with notes, price lock and sizes read from the
// database. The order matters at the end: the picture comes last because its name is taken from
// the boxes filled before it.
void TFrameMagCalzEdit2::SettaPerEditazione(plat::Dataset& lista)
{
    auto campo = [&lista](const QString& nome) {
        plat::Field* f = lista.findField(nome);
        return f ? f->asString() : QString();
    };
    Caselle->Svuota();
    const QString codice = campo(QStringLiteral("CODICE"));
    EditCodice1->setText(codice);
    EditDescrizione1->setText(campo(QStringLiteral("DESCRIZIONE1")));
    EditDescrizione2->setText(campo(QStringLiteral("DESCRIZIONE2")));
    bool ok = false;
    const int stato = campo(QStringLiteral("STATUS")).toInt(&ok);
    // A status that is empty, not a number or outside 0 to 3 is shown as the first choice, and
    // saving the article then writes "0".
    RadioStatus->SetItemIndex(ok && stato >= 0 && stato <= 3 ? stato : 0);
    // Each choice refills the linked list after it before that is placed.
    for (int n = 1; n <= 6; ++n) Classificazioni->MostraValore(n, campo(QStringLiteral("CLASSIFICAZIONE%1").arg(n)));
    auto& l5 = Classificazioni->lista(5);
    // Locked again after the values are placed, so the size set stays closed whatever the filling
    // did to its list.
    l5.Combo->setEnabled(false);
    l5.Bottone->setEnabled(false);
    EditFornitore->setText(campo(QStringLiteral("FORNITORE")));
    // Takes the raw number and not the display text of the list, which may contain thousands
    // separators from the display format, because Memorizza has to read the box back as a number.
    // A null gives an empty box, which is stored as null again.
    auto numeroDi = [&](const QString& nome) {
        plat::Field* f = lista.findField(nome);
        return !f || f->isNull() ? QString() : plat::floatToStr(f->asFloat());
    };
    if (AspettoPrezzi == 0) {
        EditPrezzoListinoFornitore->setText(numeroDi(QStringLiteral("PREZZOLISTINOFORNITORE")));
        EditSconto1->setText(numeroDi(QStringLiteral("SCONTO1")));
        EditSconto2->setText(numeroDi(QStringLiteral("SCONTO2")));
        EditSconto3->setText(numeroDi(QStringLiteral("SCONTO3")));
    } else if (AspettoPrezzi == 1) {
        EditPrezzoAcquistoNetto->setText(numeroDi(QStringLiteral("PREZZOACQUISTONETTO")));
        EditPercRicaricoVendita->setText(numeroDi(QStringLiteral("PERCRICARICOVENDITA")));
    }
    MemoNote->setPlainText(NoteArticolo(dm_, codice));
    EditCodIva->setText(campo(QStringLiteral("CODIVA")));
    if (AbilitaPagina2) {
        // Starts from a fresh record so nothing remains of the article edited before. The second
        // page holds numbers 7 to 16: k = 0 reads CLASSIFICAZIONE7 and INFO7, k = 9 reads
        // CLASSIFICAZIONE16 and INFO16. Memorizza writes all of them back even if the dialog was
        // not opened, so the list must carry these columns.
        RecordPagina2 = TAnaMag2();
        RecordPagina2.Codice = codice;
        for (int k = 0; k < 10; ++k) {
            RecordPagina2.Classificazione[size_t(k)] = campo(QStringLiteral("CLASSIFICAZIONE%1").arg(k + 7));
            RecordPagina2.Info[size_t(k)] = campo(QStringLiteral("INFO%1").arg(k + 7));
        }
    }
    // Enabled first, because the article edited before may have left the price locked.
    EditPrezzoVendita->setEnabled(true);
    ButtonPrezzoVendita->setEnabled(true);
    EditPrezzoVendita->setText(numeroDi(QStringLiteral("PREZZOVENDITA")));
    // Kept as text and compared as text on saving: "10" changed to "10,0" counts as a new price
    // for the history.
    PrezzoVenditaIniziale = EditPrezzoVendita->text();
    // An article with purchase data in any size has its sale price from
    // them: it is not edited here.
    TTabXForm* ctx = dm_->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Asks only whether such a row exists. COALESCE makes a null count as zero and ABS makes a
    // negative value count as present: a SCONTO1 of -5 gives 5 > 0 and locks the price. One size
    // with purchase data is enough to lock it for the whole article.
    st.setSql(QStringLiteral(
        "SELECT FIRST 1 1 FROM ANAMAG WHERE CODICE = :CODICE AND (CAST(ABS(COALESCE(PREZZOLISTINOFORNITORE,0)) AS FLOAT) > 0 "
        "OR CAST(ABS(COALESCE(SCONTO1,0)) AS FLOAT) > 0 OR CAST(ABS(COALESCE(SCONTO2,0)) AS FLOAT) > 0 "
        "OR CAST(ABS(COALESCE(SCONTO3,0)) AS FLOAT) > 0 OR CAST(ABS(COALESCE(PREZZOACQUISTONETTO,0)) AS FLOAT) > 0 "
        "OR CAST(ABS(COALESCE(PERCONERI,0)) AS FLOAT) > 0 OR CAST(ABS(COALESCE(NETTOPIUONERI,0)) AS FLOAT) > 0 "
        "OR CAST(ABS(COALESCE(PERCRICARICOVENDITA,0)) AS FLOAT) > 0)"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    if (!st.eof()) {
        // The disabled state is more than appearance: Memorizza reads it to decide whether the
        // sale price is checked, written and passed to the price history.
        EditPrezzoVendita->setEnabled(false);
        ButtonPrezzoVendita->setEnabled(false);
    }
    Caselle->Carica(dm_, codice);
    CaricaImmagine();
}

// Works on the texts of the two boxes, so it can be called before anything is stored. The setText
// resets the modified flag of the markup box alone; those of the two prices are left as they are.
void TFrameMagCalzEdit2::CalcolaRicarico()
{
    EditPercRicaricoVendita->setText(plat::floatToStr(taglie::RicaricoVendita(
        TestoInNumero(EditPrezzoAcquistoNetto->text()), TestoInNumero(EditPrezzoVendita->text()), dm_->Decimali)));
}

// Answers from the boxes and not from the list, so the picture follows changes not yet stored.
void TFrameMagCalzEdit2::CaricaImmagine()
{
    disegnaImmagine(dm_, ImmagineArticolo, [this](const QString& c) -> QString {
        if (c == QStringLiteral("CODICE")) return EditCodice1->text();
        if (c == QStringLiteral("NOTE")) return MemoNote->toPlainText();
        if (c.startsWith(QStringLiteral("CLASSIFICAZIONE"))) {
            // "CLASSIFICAZIONE" has 15 letters, so mid(15) leaves the number: CLASSIFICAZIONE4
            // gives 4. A list with no choice gives an empty name.
            const auto v = Classificazioni->Scelta(c.mid(15).toInt());
            return v ? v->Descrizione : QString();
        }
        return QString();
    });
}

void TFrameMagCalzEdit2::ButtonFornitoreClick()
{
    EditFornitore->setText(RicercaFornitoreArticoli(dm_, window(), EditFornitore->text()));
}

void TFrameMagCalzEdit2::ButtonCodIvaClick()
{
    const QString r = RicercaCodIvaArticoli(dm_, EditCodIva->text());
    EditCodIva->setFocus();
    // An empty result keeps the code already in the box.
    if (!r.isEmpty()) EditCodIva->setText(r);
}

void TFrameMagCalzEdit2::ButtonPagina2Click()
{
    // The dialog works on a copy, so leaving it without OK changes nothing. After OK the values
    // are only held in RecordPagina2; they reach the database when Memorizza runs.
    TAnaMag2 copia = RecordPagina2;
    TPag2AnaMagForm dialogo(SlotModulo, copia, true, window());
    if (dialogo.showModal() == plat::mrOk) RecordPagina2 = copia;
}

// Checks first and writes last: up to SalvaTutteLeTaglie a false return means that nothing was
// stored. The price history follows a successful save, so a failure there does not change the
// result, which is true once the article is stored.
bool TFrameMagCalzEdit2::Memorizza(const QString& codice)
{
    // The number checks, in the order of the boxes; the first failure stops.
    std::vector<std::pair<QLineEdit*, QString>> numeri;
    if (AspettoPrezzi == 0)
        numeri = {{EditPrezzoListinoFornitore, QStringLiteral("Pr. List. Forn")},
                  {EditSconto1, QStringLiteral("%Sc. 1")},
                  {EditSconto2, QStringLiteral("%Sc. 2")},
                  {EditSconto3, QStringLiteral("%Sc. 3")}};
    else if (AspettoPrezzi == 1)
        numeri = {{EditPrezzoAcquistoNetto, QStringLiteral("Pr. Acq. Netto")}};
    // Taken once and used for the check, the write and the history, so the three agree.
    // isEnabled() is also false while a parent widget is disabled, so this must run with the page
    // itself enabled, or the sale price would be left out without a message.
    const bool conVendita = EditPrezzoVendita->isEnabled();
    if (conVendita) numeri.push_back({EditPrezzoVendita, QStringLiteral("Prezzo Ven.")});
    for (const auto& [e, nome] : numeri) {
        double v = 0;
        // An empty box passes the check and is stored as null; only a text that does not read as a
        // number stops the save.
        if (!e->text().trimmed().isEmpty() && !plat::strToFloat(e->text().trimmed(), v)) {
            Avviso(QStringLiteral("Specificare un valore numerico valido per \"%1\"").arg(nome));
            e->setFocus();
            return false;
        }
    }
    // Covers a price typed but not yet left, as when the save starts from a key: editingFinished
    // has not come, so the flag is still set and the markup would be stale. It runs after the
    // checks, when both texts are known to be numbers or empty.
    if (AspettoPrezzi == 1 && (EditPrezzoAcquistoNetto->isModified() || EditPrezzoVendita->isModified())) CalcolaRicarico();

    // The same reading as in the check above, with null for an empty box, so a cleared price is
    // stored as missing and not as zero.
    auto valoreNumero = [](QLineEdit* e) -> QVariant {
        double v = 0;
        if (e->text().trimmed().isEmpty() || !plat::strToFloat(e->text().trimmed(), v)) return QVariant();
        return v;
    };
    auto classe = [this](int n) -> QVariant {
        const auto v = Classificazioni->Scelta(n);
        return v ? TestoONull(v->Descrizione) : QVariant();
    };
    static const QStringList kStatoScritto = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const int stato = RadioStatus->ItemIndex();
    // No selected status, index -1, is written as "0" like the first choice; the range test also
    // keeps the list from being read outside its four entries.
    ParametriSql anamag = {{QStringLiteral("DESCRIZIONE1"), TestoONull(EditDescrizione1->text())},
                           {QStringLiteral("DESCRIZIONE2"), TestoONull(EditDescrizione2->text())},
                           {QStringLiteral("STATUS"), stato >= 1 && stato <= 3 ? kStatoScritto[stato] : QStringLiteral("0")}};
    // Classification 5 is left out on purpose of the list: it is the size set, on which the sizes
    // and their labels depend, and its box is locked on this page.
    for (int n : {1, 2, 3, 4, 6}) anamag.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(n), classe(n)});
    anamag.push_back({QStringLiteral("FORNITORE"), TestoONull(EditFornitore->text())});
    if (AspettoPrezzi == 0) {
        anamag.push_back({QStringLiteral("PREZZOLISTINOFORNITORE"), valoreNumero(EditPrezzoListinoFornitore)});
        anamag.push_back({QStringLiteral("SCONTO1"), valoreNumero(EditSconto1)});
        anamag.push_back({QStringLiteral("SCONTO2"), valoreNumero(EditSconto2)});
        anamag.push_back({QStringLiteral("SCONTO3"), valoreNumero(EditSconto3)});
    } else if (AspettoPrezzi == 1) {
        // The net price goes into both columns because PERCONERI is set to 0: a net of 12.50 gives
        // NETTOPIUONERI 12.50. Writing one without the others would leave the three columns in
        // disagreement.
        const QVariant netto = valoreNumero(EditPrezzoAcquistoNetto);
        anamag.push_back({QStringLiteral("PREZZOACQUISTONETTO"), netto});
        anamag.push_back({QStringLiteral("NETTOPIUONERI"), netto});
        anamag.push_back({QStringLiteral("PERCONERI"), 0});
        anamag.push_back({QStringLiteral("PERCRICARICOVENDITA"), valoreNumero(EditPercRicaricoVendita)});
    }
    // Only a whole number is accepted: "22" is stored as 22, while an empty box, letters or "22,5"
    // (read as "22.5") give null, without a message.
    bool okIva = false;
    const qint64 iva = EditCodIva->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toLongLong(&okIva);
    anamag.push_back({QStringLiteral("CODIVA"), okIva ? QVariant(iva) : QVariant()});
    anamag.push_back({QStringLiteral("NOTE"), TestoONull(MemoNote->toPlainText())});
    // When the price is locked the column is not in the statement at all, so the stored value
    // stays untouched.
    if (conVendita) anamag.push_back({QStringLiteral("PREZZOVENDITA"), valoreNumero(EditPrezzoVendita)});
    // The check against the column data works on the finished parameters, so it covers each value
    // about to be written to ANAMAG. It is skipped when no column data was supplied; an empty
    // answer means no objection.
    if (Colonne) {
        const QString errore = Colonne->Controlla(anamag);
        if (!errore.isEmpty()) {
            Avviso(errore);
            return false;
        }
    }
    // Stays empty when the second page is not enabled, so its values are not written from a record
    // that was never loaded.
    ParametriSql anamag2;
    if (AbilitaPagina2)
        for (int k = 0; k < 10; ++k) {
            anamag2.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(k + 7), TestoONull(RecordPagina2.Classificazione[size_t(k)])});
            anamag2.push_back({QStringLiteral("INFO%1").arg(k + 7), TestoONull(RecordPagina2.Info[size_t(k)])});
        }

    // The edit lock ends just before the write, which then meets no conflict.
    if (TransazioneBlocco) TransazioneBlocco->restart();
    TTabXForm* ctx = dm_->Contesto();
    QString errore;
    if (!SalvaTutteLeTaglie(ctx->IBDatabase1, ctx->IBTransaction1, codice, anamag, anamag2, errore)) {
        Errore(TestoErrore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche"), errore));
        return false;
    }

    // The price history of every size, after the article is stored.
    const QString listino = ctx->ValoreTabX(QStringLiteral("IDListStoPrVen"), false);
    // The history is kept only when a price list is configured for it and the price could be
    // edited here.
    if (conVendita && !listino.isEmpty()) {
        // The sizes are collected in a block of their own, so the statement is destroyed before
        // the history calls begin. Unlike LeggiTaglie there is no limit of 24: the history covers
        // every row of the code, also sizes that have no box on the page.
        QStringList estensioni;
        {
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
            st.setSql(QStringLiteral("SELECT ESTENSIONE FROM ANAMAG WHERE CODICE = :CODICE ORDER BY ID"));
            st.setParam(QStringLiteral("CODICE"), EditCodice1->text());
            for (st.execQuery(); !st.eof(); st.next()) estensioni << st.field(0).asString();
        }
        const QString prezzo = EditPrezzoVendita->text();
        // A changed text is recorded as a new price for each size. An unchanged one is only
        // synchronised with the price list, and an unchanged empty price needs nothing. In both
        // loops the first failing size ends the work for the rest.
        if (prezzo != PrezzoVenditaIniziale) {
            for (const QString& e : estensioni)
                if (!dm_->AggiornaStoricoPrezziVendita(EditCodice1->text(), e, listino, prezzo, true)) break;
            // The saved price becomes the starting point, so a second save without reloading the
            // article does not record the same change again.
            PrezzoVenditaIniziale = prezzo;
        } else if (!prezzo.isEmpty()) {
            for (const QString& e : estensioni)
                if (!dm_->SincStoricoVendita(EditCodice1->text(), e, prezzo, listino, true)) {
                    Errore(QStringLiteral("Errore interno durante la sincronizzazione prezzi tra anagrafica magazzino e "
                                          "listino per l'articolo ") +
                           EditCodice1->text() + QLatin1Char(' ') + e);
                    break;
                }
        }
    }
    return true;
}

// ---------------------------------------------------------------- search page

TFrameMagCalzRicerche::TFrameMagCalzRicerche(QWidget* parent)
    : TFrameRicercheRegistro({{QStringLiteral("Articolo"), QStringLiteral("CODICE")},
                              {QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE1")},
                              {QStringLiteral("Fornitore"), QStringLiteral("FORNITORE")}},
                             parent)
{
    setObjectName(QStringLiteral("FrameMagCalzRicerche"));
    // The positions follow the list given to the base constructor above; a criterion inserted
    // there shifts these indexes.
    EditCodice = Editori[0];
    EditDescrizione = Editori[1];
    EditFornitore = Editori[2];
    EditCodice->setObjectName(QStringLiteral("EditCodice"));
    EditDescrizione->setObjectName(QStringLiteral("EditDescrizione"));
    EditFornitore->setObjectName(QStringLiteral("EditFornitore"));
}

void TFrameMagCalzRicerche::Inizializza(TDataModuleWarf* dm)
{
    dm_ = dm;
    // The search is attached by column name, so FORNITORE must match the name given in the
    // constructor. The text already typed is passed on to the search.
    SettaRicerca(QStringLiteral("FORNITORE"), [this](QLineEdit* e) {
        e->setText(RicercaFornitoreArticoli(dm_, window(), e->text()));
    });
}

void TFrameMagCalzRicerche::showEvent(QShowEvent* e)
{
    // The base class handles the event first, so the focus chosen below is the one that remains.
    TFrameRicercheRegistro::showEvent(e);
    // The page can be shown before Inizializza has run; the setting cannot be read then.
    if (!dm_) return;
    // Read at each showing: the focus goes to the description when the setting says DESCRIZIONE,
    // and to the code for any other value, also when it is missing.
    const bool descrizione = dm_->Contesto()->ValoreTabX(QStringLiteral("FuocoRicMag"), false) == QStringLiteral("DESCRIZIONE");
    (descrizione ? EditDescrizione : EditCodice)->setFocus();
}

} // namespace warf
