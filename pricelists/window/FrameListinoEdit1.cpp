/*
 * Builds the panel that shows one price-list row with its search group, and keeps the decoded
 * names beside the codes in step with the current row. Enter in a search edit reopens the data
 * set; Criteri gives the typed texts and CriteriRicercaListino turns such criteria into a
 * parameterised SQL fragment. SetSorgente binds the fields to a data source, whose row changes
 * start short timers that look up supplier, VAT code and currency. Those look-ups share
 * Transazione2, which Inizializza attaches to the database. Classifications are decoded at once,
 * from lists that Inizializza has loaded into memory.
 */
#include "pricelists/window/FrameListinoEdit1.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Milliseconds a row must stay current before its codes are looked up. Each row change starts the
// timers again, so moving through ten rows 100 ms apart costs one round of queries, for the last
// row, and not ten.
constexpr int kRitardoDecodifica = 400;

// Enter in a search edit reaches the frame's key handler instead of the
// window (the key is consumed).
class InvioRicerca : public QObject {
public:
    // The edit is the parent of its filter, so the filter is deleted with it and edit_ does not
    // outlive its widget.
    InvioRicerca(TFrameListinoEdit1* frame, QLineEdit* edit) : QObject(edit), frame_(frame), edit_(edit) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Accepts the main and the keypad Enter. False hands other keys on to the edit, without
        // which nothing could be typed.
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        frame_->EventoEditKeyPress(edit_, k);
        return true;
    }

private:
    TFrameListinoEdit1* frame_;
    QLineEdit* edit_;
};

// Creates a data field for display, read-only from the start. A width of 0 leaves the size to the
// layout.
plat::DBEdit* campo(QWidget* parent, const QString& nome, int larghezza = 0)
{
    auto* e = new plat::DBEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(true);
    if (larghezza > 0) e->setFixedWidth(larghezza);
    return e;
}

QLabel* etichetta(QWidget* parent, const QString& testo)
{
    auto* l = new QLabel(testo, parent);
    return l;
}

// Box for a decoded text. The frame and the minimum width keep it visible while it is empty, as it
// is between a row change and its look-up.
QLabel* statico(QWidget* parent, const QString& nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(60);
    return l;
}

} // namespace

// Each filled criterion adds a condition, a parameter and a piece of summary; with none filled the
// fragment stays empty. Conditions begin with AND, so the text has to follow an existing WHERE
// clause. Code "AB1" with description "VITE" gives " AND (CODICE = :RICCODICE) AND
// (UPPER(DESCRIZIONE) LIKE :RICDESCRIZIONE)" and the summary "CODICE=AB1;UPPER(DESCRIZIONE) LIKE
// %VITE%;".
TFrammentoSql CriteriRicercaListino(const TCriteriListino& c)
{
    TFrammentoSql f;
    // What the user typed goes into Parametri and Riepilogo but not into Testo, so a quote in it
    // cannot alter the statement.
    auto aggiungi = [&f](const QString& condizione, const QString& nome, const QString& valore, const QString& parte) {
        f.Testo += QStringLiteral(" AND (") + condizione + QLatin1Char(')');
        f.Parametri.emplace_back(nome, valore);
        f.Riepilogo += parte;
    };
    if (!c.Codice.isEmpty())
        aggiungi(QStringLiteral("CODICE = :RICCODICE"), QStringLiteral("RICCODICE"), ApiceAcuto(c.Codice),
                 QStringLiteral("CODICE=") + c.Codice + QLatin1Char(';'));
    if (!c.Codice2.isEmpty()) {
        // Among the codes only code 2 is put through MaiuscoleAscii; codes 1 and 3 keep the case
        // in which they were typed.
        const QString m = MaiuscoleAscii(c.Codice2);
        aggiungi(QStringLiteral("CODICEART2 = :RICCODICE2"), QStringLiteral("RICCODICE2"), ApiceAcuto(m),
                 QStringLiteral("CODICEART2=") + m + QLatin1Char(';'));
    }
    if (!c.Codice3.isEmpty())
        aggiungi(QStringLiteral("CODICEART3 = :RICCODICE3"), QStringLiteral("RICCODICE3"), ApiceAcuto(c.Codice3),
                 QStringLiteral("CODICEART3=") + c.Codice3 + QLatin1Char(';'));
    if (!c.Descrizione.isEmpty()) {
        // The column side is raised by UPPER, so the typed text has to be in capitals too, or a
        // search in lower case would find nothing. The % on both sides finds the text anywhere in
        // the description.
        const QString m = MaiuscoleAscii(c.Descrizione);
        aggiungi(QStringLiteral("UPPER(DESCRIZIONE) LIKE :RICDESCRIZIONE"), QStringLiteral("RICDESCRIZIONE"),
                 QLatin1Char('%') + ApiceAcuto(m) + QLatin1Char('%'),
                 QStringLiteral("UPPER(DESCRIZIONE) LIKE %") + m + QStringLiteral("%;"));
    }
    return f;
}

TFrameListinoEdit1::TFrameListinoEdit1(QWidget* parent) : TFrameRegistroEdit1(parent)
{
    setObjectName(QStringLiteral("FrameListinoEdit1"));
    // The command column, in its order.
    const QList<QPushButton*> dopoEdit =
        AggiungiPulsanti({QStringLiteral("&Duplica"), QStringLiteral("&Importa")}, 100, ButtonElimina);
    ButtonDuplica = dopoEdit[0];
    ButtonImporta = dopoEdit[1];
    const QList<QPushButton*> altri = AggiungiPulsanti(
        {QStringLiteral("&Ricerche"), QStringLiteral("Ricerca &Simili"), QStringLiteral("&Componi Cod."),
         QStringLiteral("&Agg. Anagrafica"), QStringLiteral("Ri&torna"), QStringLiteral("Ritorna &mul")},
        100);
    // Indexes follow the order of the captions above: a caption inserted in the list shifts the
    // buttons after it, and these assignments must move with it.
    ButtonRicerche = altri[0];
    ButtonRicercaSimili = altri[1];
    ButtonComponiCod = altri[2];
    ButtonAggAnagrafica = altri[3];
    ButtonRitorna = altri[4];
    ButtonRitornaMul = altri[5];
    ButtonDuplica->setObjectName(QStringLiteral("ButtonDuplica"));
    ButtonImporta->setObjectName(QStringLiteral("ButtonImporta"));
    ButtonAggAnagrafica->setObjectName(QStringLiteral("ButtonAggAnagrafica"));
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    // These three start hidden and nothing in this frame shows them; that is left to the window
    // that uses it.
    ButtonAggAnagrafica->hide();
    ButtonRitorna->hide();
    ButtonRitornaMul->hide();

    QWidget* a = AreaCampi;
    QGridLayout* g = LayoutCampi;
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);

    // Search group.
    GroupRicerche = new QGroupBox(QStringLiteral("Ricerche"), a);
    auto* gr = new QGridLayout(GroupRicerche);
    gr->setContentsMargins(4, 2, 4, 2);
    ButtonCodici = new QPushButton(QStringLiteral("Codici"), GroupRicerche);
    ButtonDescrizione = new QPushButton(QStringLiteral("Descrizione"), GroupRicerche);
    EditRicercaCodice = new QLineEdit(GroupRicerche);
    EditRicercaCodice->setObjectName(QStringLiteral("EditRicercaCodice"));
    EditRicercaCodice2 = new QLineEdit(GroupRicerche);
    EditRicercaCodice2->setObjectName(QStringLiteral("EditRicercaCodice2"));
    EditRicercaCodice3 = new QLineEdit(GroupRicerche);
    EditRicercaCodice3->setObjectName(QStringLiteral("EditRicercaCodice3"));
    EditRicercaDescrizione = new QLineEdit(GroupRicerche);
    EditRicercaDescrizione->setObjectName(QStringLiteral("EditRicercaDescrizione"));
    gr->addWidget(etichetta(GroupRicerche, QStringLiteral("Codice 1")), 0, 1);
    gr->addWidget(etichetta(GroupRicerche, QStringLiteral("Codice 2")), 0, 2);
    gr->addWidget(etichetta(GroupRicerche, QStringLiteral("Codice 3")), 0, 3);
    gr->addWidget(ButtonCodici, 1, 0);
    gr->addWidget(EditRicercaCodice, 1, 1);
    gr->addWidget(EditRicercaCodice2, 1, 2);
    gr->addWidget(EditRicercaCodice3, 1, 3);
    gr->addWidget(ButtonDescrizione, 2, 0);
    gr->addWidget(EditRicercaDescrizione, 2, 1, 1, 3);
    // One filter for each edit, so that the key handler learns which edit was used and can give
    // the focus back to it.
    for (QLineEdit* e : {EditRicercaCodice, EditRicercaCodice2, EditRicercaCodice3, EditRicercaDescrizione})
        e->installEventFilter(new InvioRicerca(this, e));
    g->addWidget(GroupRicerche, 0, 0, 1, 8);

    PanelFornAlt = new QWidget(a);
    auto* pf = new QHBoxLayout(PanelFornAlt);
    pf->setContentsMargins(0, 0, 0, 0);
    LabelFornAlt = new QLabel(QStringLiteral("Fornitori alternativi per l'articolo"), PanelFornAlt);
    LabelFornAlt->setObjectName(QStringLiteral("LabelFornAlt"));
    QFont fb = LabelFornAlt->font();
    fb.setBold(true);
    LabelFornAlt->setFont(fb);
    pf->addWidget(LabelFornAlt);
    pf->addStretch();
    // While hidden the panel takes no room, so grid row 1 collapses and the fields move up under
    // the search group.
    PanelFornAlt->hide();
    g->addWidget(PanelFornAlt, 1, 0, 1, 8);

    // Codes.
    int r = 2;
    // r is the running grid row. It starts at 2 because rows 0 and 1 hold the search group and the
    // supplier panel, and it must grow after each finished row, or the next fields would land on
    // top of the last ones.
    g->addWidget(etichetta(a, QStringLiteral("Codici")), r, 0);
    auto* codici = new QHBoxLayout;
    EditCodice = campo(a, QStringLiteral("EditCodice"));
    EditEstensione = campo(a, QStringLiteral("EditEstensione"), 50);
    EditCodiceArt2 = campo(a, QStringLiteral("EditCodiceArt2"));
    EditCodiceArt3 = campo(a, QStringLiteral("EditCodiceArt3"));
    for (QWidget* w : {static_cast<QWidget*>(EditCodice), static_cast<QWidget*>(EditEstensione),
                       static_cast<QWidget*>(EditCodiceArt2), static_cast<QWidget*>(EditCodiceArt3)})
        codici->addWidget(w);
    g->addLayout(codici, r, 1, 1, 7);
    ++r;
    g->addWidget(etichetta(a, QStringLiteral("Cod.Fornitore")), r, 0);
    EditCodiceFornitore = campo(a, QStringLiteral("EditCodiceFornitore"), 90);
    g->addWidget(EditCodiceFornitore, r, 1);
    StaticRagSoc = statico(a, QStringLiteral("StaticRagSoc"));
    g->addWidget(StaticRagSoc, r, 2, 1, 6);
    ++r;
    g->addWidget(etichetta(a, QStringLiteral("Descrizione")), r, 0);
    EditPrimaDescrizione = campo(a, QStringLiteral("EditPrimaDescrizione"));
    g->addWidget(EditPrimaDescrizione, r, 1, 1, 7);
    ++r;
    g->addWidget(etichetta(a, QStringLiteral("Descrizione1")), r, 0);
    EditDescrizione1 = campo(a, QStringLiteral("EditDescrizione1"));
    g->addWidget(EditDescrizione1, r, 1, 1, 7);
    ++r;

    // Currency.
    auto* lPrValuta = etichetta(a, QStringLiteral("Pr. in valuta"));
    auto* lValuta = etichetta(a, QStringLiteral("Valuta"));
    auto* lCambio = etichetta(a, QStringLiteral("Cambio"));
    EditPrInValuta = campo(a, QStringLiteral("EditPrInValuta"), 90);
    EditCodValuta = campo(a, QStringLiteral("EditCodValuta"), 50);
    EditCambio = campo(a, QStringLiteral("EditCambio"), 70);
    StaticValuta = statico(a, QStringLiteral("StaticValuta"));
    g->addWidget(lPrValuta, r, 0);
    g->addWidget(EditPrInValuta, r, 1);
    g->addWidget(lValuta, r, 2);
    g->addWidget(EditCodValuta, r, 3);
    g->addWidget(StaticValuta, r, 4);
    g->addWidget(lCambio, r, 5);
    g->addWidget(EditCambio, r, 6);
    // The labels belong to the list as well: Inizializza shows or hides the currency group through
    // it, and a control left out would stay visible alone.
    ControlliValuta = {lPrValuta, lValuta, lCambio, EditPrInValuta, EditCodValuta, EditCambio, StaticValuta};
    ++r;

    // Prices.
    auto coppia = [&](int riga, int col, const QString& testo, plat::DBEdit* e) {
        g->addWidget(etichetta(a, testo), riga, col);
        g->addWidget(e, riga, col + 1);
    };
    EditPrezzoListinoInLire = campo(a, QStringLiteral("EditPrezzoListinoInLire"), 90);
    EditPercSconto1 = campo(a, QStringLiteral("EditPercSconto1"), 60);
    EditPercSconto2 = campo(a, QStringLiteral("EditPercSconto2"), 60);
    EditPercSconto3 = campo(a, QStringLiteral("EditPercSconto3"), 60);
    EditPrezzoAcquistoNetto = campo(a, QStringLiteral("EditPrezzoAcquistoNetto"), 90);
    // The price pairs get a layout of their own across all eight columns, so their widths do not
    // have to agree with the columns used by the other rows.
    auto* prezzi = new QHBoxLayout;
    for (auto [t, e] : std::initializer_list<std::pair<const char*, plat::DBEdit*>>{
             {"Pr.Listino", EditPrezzoListinoInLire}, {"%Sc1", EditPercSconto1}, {"%Sc2", EditPercSconto2},
             {"%Sc3", EditPercSconto3}, {"Pr.Acq.Netto", EditPrezzoAcquistoNetto}}) {
        prezzi->addWidget(etichetta(a, QString::fromUtf8(t)));
        prezzi->addWidget(e);
    }
    prezzi->addStretch();
    g->addLayout(prezzi, r, 0, 1, 8);
    ++r;
    EditPercOneri = campo(a, QStringLiteral("EditPercOneri"), 60);
    EditNettoPiuOneri = campo(a, QStringLiteral("EditNettoPiuOneri"), 90);
    EditPercRicaricoVendita = campo(a, QStringLiteral("EditPercRicaricoVendita"), 60);
    EditPrezzoVendita = campo(a, QStringLiteral("EditPrezzoVendita"), 90);
    auto* vendita = new QHBoxLayout;
    for (auto [t, e] : std::initializer_list<std::pair<const char*, plat::DBEdit*>>{
             {"% Oneri", EditPercOneri}, {"Netto + Oneri", EditNettoPiuOneri}, {"% Ric.V", EditPercRicaricoVendita},
             {"Pr.Vendita", EditPrezzoVendita}}) {
        vendita->addWidget(etichetta(a, QString::fromUtf8(t)));
        vendita->addWidget(e);
    }
    vendita->addStretch();
    g->addLayout(vendita, r, 0, 1, 8);
    ++r;
    EditDataInizioValidita = campo(a, QStringLiteral("EditDataInizioValidita"), 90);
    EditDataFineValidita = campo(a, QStringLiteral("EditDataFineValidita"), 90);
    coppia(r, 0, QStringLiteral("Inizio validità"), EditDataInizioValidita);
    coppia(r, 2, QStringLiteral("Fine validità"), EditDataFineValidita);
    ++r;
    EditCodIva = campo(a, QStringLiteral("EditCodIva"), 50);
    StaticAliquota = statico(a, QStringLiteral("StaticAliquota"));
    StaticDescrizioneIva = statico(a, QStringLiteral("StaticDescrizioneIva"));
    coppia(r, 0, QStringLiteral("Iva"), EditCodIva);
    g->addWidget(StaticAliquota, r, 2);
    g->addWidget(StaticDescrizioneIva, r, 3, 1, 2);
    EditUDM = campo(a, QStringLiteral("EditUDM"), 50);
    EditPeso = campo(a, QStringLiteral("EditPeso"), 70);
    coppia(r, 5, QStringLiteral("UDM"), EditUDM);
    ++r;
    coppia(r, 5, QStringLiteral("Peso"), EditPeso);
    g->addWidget(etichetta(a, QStringLiteral("Note")), r, 0);
    MemoNote = new plat::DBMemo(a);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setReadOnly(true);
    MemoNote->setFixedHeight(44);
    g->addWidget(MemoNote, r, 1, 1, 4);
    ++r;

    // Info and classifications.
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Fills downwards, three to a column: i = 4 gives row r + 1 and column 2, which places Info 5
    // beside Info 2. The captions are defaults that PersonalizzaClassInfo may replace.
    for (int i = 0; i < 6; ++i) {
        const int riga = r + i % 3;
        const int col = i < 3 ? 0 : 2;
        ButtonInfo[i] = new QPushButton(QStringLiteral("Info %1").arg(i + 1), a);
        ButtonInfo[i]->setFlat(true);
        EditInfo[i] = campo(a, QStringLiteral("EditInfo%1").arg(i + 1), 110);
        g->addWidget(ButtonInfo[i], riga, col);
        g->addWidget(EditInfo[i], riga, col + 1);
    }
    r += 3;
    // Same order as above, with the second group starting at column 4 because each classification
    // also needs room for its decoded text: i = 5 gives row r + 2, column 4.
    for (int i = 0; i < 6; ++i) {
        const int riga = r + i % 3;
        const int col = i < 3 ? 0 : 4;
        ButtonClassificazione[i] = new QPushButton(QStringLiteral("Classificazione %1").arg(i + 1), a);
        ButtonClassificazione[i]->setFlat(true);
        EditClassificazione[i] = campo(a, QStringLiteral("EditClassificazione%1").arg(i + 1), 110);
        EditClassificazione[i]->setFont(fisso);
        StaticClassificazione[i] = statico(a, QStringLiteral("StaticClassificazione%1").arg(i + 1));
        g->addWidget(ButtonClassificazione[i], riga, col);
        g->addWidget(EditClassificazione[i], riga, col + 1);
        g->addWidget(StaticClassificazione[i], riga, col + 2, 1, col == 0 ? 2 : 2);
    }
    r += 3;
    // The empty row below the fields takes the spare height and column 7 the spare width, so the
    // fields stay packed at the top left.
    g->setRowStretch(r, 1);
    g->setColumnStretch(7, 1);

    // Single shot, so that one row change leads to one look-up and not to a query every 400 ms.
    for (QTimer* t : {&TimerFornitore, &TimerCodIVA, &TimerValuta}) {
        t->setSingleShot(true);
        t->setInterval(kRitardoDecodifica);
    }
    connect(&TimerFornitore, &QTimer::timeout, this, [this] { DecodificaFornitore(); });
    connect(&TimerCodIVA, &QTimer::timeout, this, [this] { DecodificaCodIva(); });
    connect(&TimerValuta, &QTimer::timeout, this, [this] { DecodificaValuta(); });
    // With these parameters the look-ups read a stable snapshot and do not wait on locks. New data
    // appears only after a restart, which DecodificaFornitore does on its way to the supplier
    // table.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    // The transaction may have been ended between two look-ups, so code that uses it first tests
    // plat::usable or restarts it.
    plat::setEndWhenIdle(Transazione2);
    QueryAux2.setTransaction(&Transazione2);
}

TFrameListinoEdit1::~TFrameListinoEdit1()
{
    // Cut first, so that a change of the data source cannot call rigaCambiata on a frame that is
    // being taken down. The query is then closed before the transaction it runs on is ended.
    for (const auto& c : conn_) disconnect(c);
    QueryAux2.close();
    Transazione2.forceEnd();
}

// May be called again with another source, or with null to detach: the fields then lose their
// source and no row change is listened to.
void TFrameListinoEdit1::SetSorgente(plat::DataSource* sorgente)
{
    // Without dropping the old connections, a second call with the same source would run
    // rigaCambiata twice for each row, and a former source would go on driving this frame.
    for (const auto& c : conn_) disconnect(c);
    conn_.clear();
    sorgente_ = sorgente;
    // The three currency fields are missing here on purpose: their columns depend on a setting
    // that Inizializza reads.
    const std::vector<std::pair<plat::DBEdit*, const char*>> campi = {
        {EditCodice, "CODICE"}, {EditEstensione, "ESTENSIONE"}, {EditCodiceArt2, "CODICEART2"},
        {EditCodiceArt3, "CODICEART3"}, {EditCodiceFornitore, "CODICEFORN"}, {EditPrimaDescrizione, "DESCRIZIONE"},
        {EditDescrizione1, "DESCRIZIONE1"}, {EditPrezzoListinoInLire, "PRLISTINO"}, {EditPercSconto1, "SCONTO1"},
        {EditPercSconto2, "SCONTO2"}, {EditPercSconto3, "SCONTO3"}, {EditPrezzoAcquistoNetto, "PRACQNETTO"},
        {EditDataInizioValidita, "DATAINIZIOVALIDITA"}, {EditDataFineValidita, "DATAFINEVALIDITA"},
        {EditPercOneri, "PERCONERI"}, {EditNettoPiuOneri, "NETPIUONER"}, {EditPercRicaricoVendita, "PERCRICVEN"},
        {EditPrezzoVendita, "PREZZOVEN"}, {EditCodIva, "CODIVA"}, {EditUDM, "UDM"}, {EditPeso, "PESO"}};
    for (auto [e, n] : campi) {
        e->setDataSource(sorgente);
        e->setDataField(QString::fromLatin1(n));
    }
    for (int i = 0; i < 6; ++i) {
        EditInfo[i]->setDataSource(sorgente);
        EditInfo[i]->setDataField(QStringLiteral("INFO%1").arg(i + 1));
        EditClassificazione[i]->setDataSource(sorgente);
        EditClassificazione[i]->setDataField(QStringLiteral("CLASSIFICAZIONE%1").arg(i + 1));
    }
    MemoNote->setDataSource(sorgente);
    MemoNote->setDataField(QStringLiteral("NOTE"));
    // Only the source is set; Inizializza gives these fields their column names, or an empty name
    // when currencies are off.
    for (plat::DBEdit* e : {EditPrInValuta, EditCodValuta, EditCambio}) e->setDataSource(sorgente);
    if (sorgente)
        conn_ << connect(sorgente, &plat::DataSource::dataChanged, this, [this](int col) {
            // A negative column reports a change of the whole row. A change in a single field,
            // with col 0 or higher, does not clear the decoded texts or start the timers.
            if (col < 0) rigaCambiata();
        });
}

// The database is attached and the transaction started before PersonalizzaClassInfo, which already
// reads the classification tables through them. Without a context the captions keep their defaults
// and the currency fields are hidden.
void TFrameListinoEdit1::Inizializza()
{
    TTabXForm* ctx = contesto();
    FiltroAttivo = false;
    if (ctx) {
        QueryAux2.setDatabase(&ctx->IBDatabase1);
        Transazione2.setDatabase(&ctx->IBDatabase1);
        try {
            // A start that fails is not reported: the frame still opens, and the classification
            // lists are skipped when the transaction is not usable.
            if (ctx->IBDatabase1.connected()) Transazione2.start();
        } catch (const std::exception&) {
        }
    }
    PersonalizzaClassInfo();
    // Currency fields.
    ValutaAbilitata = ctx && ctx->ValoreTabX(QStringLiteral("AbilitaValutaListino"), false) == QStringLiteral("1");
    for (QWidget* w : ControlliValuta) w->setVisible(ValutaAbilitata);
    // With currencies off the names are emptied, so the hidden fields are not tied to a column.
    EditPrInValuta->setDataField(ValutaAbilitata ? QStringLiteral("PREZZOINVALUTA") : QString());
    EditCodValuta->setDataField(ValutaAbilitata ? QStringLiteral("CODICEVALUTA") : QString());
    EditCambio->setDataField(ValutaAbilitata ? QStringLiteral("CAMBIO") : QString());
}

// Settings and tables count from 1, the arrays from 0: "Classificazione3" sets the caption of
// ButtonClassificazione[2], and table CLASSIFICAZIONE3 fills the lists at index 2. An empty
// setting keeps the caption given by the constructor.
void TFrameListinoEdit1::PersonalizzaClassInfo()
{
    TTabXForm* ctx = contesto();
    if (!ctx) return;
    for (int n = 1; n <= 6; ++n) {
        const QString c = ctx->ValoreTabX(QStringLiteral("Classificazione%1").arg(n), false);
        if (!c.isEmpty()) ButtonClassificazione[n - 1]->setText(c);
        const QString i = ctx->ValoreTabX(QStringLiteral("Info%1").arg(n), false);
        if (!i.isEmpty()) ButtonInfo[n - 1]->setText(i);
    }
    // The classification lists; a list whose table the archive lacks stays
    // empty.
    for (int n = 1; n <= 6; ++n) {
        // Cleared before the transaction is tested, so that a repeated call neither doubles the
        // entries nor keeps old ones when the table cannot be read.
        classDescrizione_[n - 1].clear();
        classDescrizione1_[n - 1].clear();
        if (!plat::usable(Transazione2)) continue;
        try {
            plat::Statement st(&ctx->IBDatabase1, &Transazione2);
            // A table name cannot be a bound parameter, so the number is put into the text; it
            // comes from the loop and is between 1 and 6.
            st.setSql(QStringLiteral("SELECT DESCRIZIONE,DESCRIZIONE1 FROM CLASSIFICAZIONE%1 ORDER BY DESCRIZIONE").arg(n));
            st.execQuery();
            for (; !st.eof(); st.next()) {
                // The two lists run in parallel: entry i of one belongs to entry i of the other,
                // and DecodificaClassificazioni finds in the first and shows from the second.
                classDescrizione_[n - 1] << st.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
                classDescrizione1_[n - 1] << st.fieldByName(QStringLiteral("DESCRIZIONE1")).asString();
            }
        } catch (const std::exception&) {
            // Gives the next table a fresh transaction. If CLASSIFICAZIONE2 is missing, list 2
            // stays empty and list 3 is still loaded; if the restart fails too, the usable test
            // decides about the remaining lists.
            try { Transazione2.restart(); } catch (const std::exception&) {}
        }
    }
}

// Runs the search by closing and reopening the data set. It does not pass the criteria on itself:
// they stay in the edits, where Criteri reads them.
void TFrameListinoEdit1::EventoEditKeyPress(QLineEdit* sender, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != '\r') return;
    // Raised before the data set is checked, so the filter counts as active even when there is
    // nothing to reopen yet.
    FiltroAttivo = true;
    plat::Dataset* ds = sorgente_ ? sorgente_->dataSet() : nullptr;
    if (!ds) return;
    // A list on an archive that is not connected stays empty.
    if (auto* q = dynamic_cast<plat::Query*>(ds); q && (!q->database() || !q->database()->connected())) return;
    try {
        // An open query keeps its old result, so it has to be closed for the new criteria to take
        // effect.
        ds->close();
        ds->open();
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'apertura della tabella\n\n") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
    }
    // Also done after a failed opening, once the message is closed, so the user can correct the
    // text at once. A null sender leaves the focus alone.
    if (sender) sender->setFocus();
}

// The texts are given as typed, without trimming; CriteriRicercaListino leaves out just those that
// are empty.
TCriteriListino TFrameListinoEdit1::Criteri() const
{
    return {EditRicercaCodice->text(), EditRicercaCodice2->text(), EditRicercaCodice3->text(),
            EditRicercaDescrizione->text()};
}

// Empties the edits and the flag but does not reopen the data set: the rows shown stay filtered
// until the caller opens it again.
void TFrameListinoEdit1::AnnullaCriteriDiFiltro()
{
    for (QLineEdit* e : {EditRicercaCodice, EditRicercaCodice2, EditRicercaCodice3, EditRicercaDescrizione}) e->clear();
    FiltroAttivo = false;
}

// Does not look at SolaLettura: searching remains possible where editing is not.
void TFrameListinoEdit1::AbilitaFiltri()
{
    for (QWidget* w : {static_cast<QWidget*>(ButtonCodici), static_cast<QWidget*>(ButtonDescrizione),
                       static_cast<QWidget*>(EditRicercaCodice), static_cast<QWidget*>(EditRicercaCodice2),
                       static_cast<QWidget*>(EditRicercaCodice3), static_cast<QWidget*>(EditRicercaDescrizione)})
        w->setEnabled(true);
}

// Read-only mode outweighs the argument: with on = true and SolaLettura set, the return, search
// and close buttons work while new, edit, delete and compose stay off.
void TFrameListinoEdit1::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonComponiCod}) b->setEnabled(on && !SolaLettura);
    for (QPushButton* b : {ButtonRicerche, ButtonRicercaSimili, ButtonRitorna, ButtonChiudi}) b->setEnabled(on);
    // These three do not follow the argument at all. They are only forced off in read-only mode,
    // and otherwise keep the state they had.
    if (SolaLettura)
        for (QPushButton* b : {ButtonDuplica, ButtonImporta, ButtonAggAnagrafica}) b->setEnabled(false);
}

// Works one way, since nothing in this frame clears SolaLettura. The flag is needed besides the
// disabled buttons because a later AbilitaControlli(true) would otherwise turn editing on again.
void TFrameListinoEdit1::DisabilitaEditazione()
{
    SolaLettura = true;
    for (QPushButton* b :
         {ButtonNuovo, ButtonEdit, ButtonDuplica, ButtonImporta, ButtonElimina, ButtonComponiCod, ButtonAggAnagrafica})
        b->setEnabled(false);
}

// The formats are attached to the fields of the open data set, so this has to be called once it is
// active; before that it does nothing.
void TFrameListinoEdit1::FormattaVisualizzazioneCampi()
{
    plat::Dataset* ds = sorgente_ ? sorgente_->dataSet() : nullptr;
    if (!ds || !ds->active()) return;
    // Prices follow the decimals of the warehouse module, or 2 without one: 3 decimals give the
    // format ",0.000". Percentages and weight keep two decimals and the exchange rate three,
    // whatever the module says.
    const int dec = ModuloWarf ? ModuloWarf->Decimali : 2;
    const QString prezzi = QStringLiteral(",0.") + QString(dec, QLatin1Char('0'));
    // A column the data set lacks is skipped. The format is captured by value because the field
    // goes on using it after this method has returned, and a NULL is shown as blank and not as a
    // zero.
    auto formato = [ds](const char* nome, const QString& f) {
        if (plat::Field* c = ds->findField(QString::fromLatin1(nome)))
            c->displayText = [f](const plat::Value& v) {
                return v.isNull() ? QString() : FormattaNumeroFormato(f, v.asFloat());
            };
    };
    for (const char* n : {"PRLISTINO", "PRACQNETTO", "NETPIUONER", "PREZZOVEN", "PREZZOINVALUTA"}) formato(n, prezzi);
    for (const char* n : {"SCONTO1", "SCONTO2", "SCONTO3", "PERCONERI", "PERCRICVEN", "PESO"})
        formato(n, QStringLiteral(",0.00"));
    formato("CAMBIO", QStringLiteral(",0.000"));
}

void TFrameListinoEdit1::rigaCambiata()
{
    // A look-up of the row before is never shown beside this one.
    StaticRagSoc->clear();
    StaticAliquota->clear();
    StaticDescrizioneIva->clear();
    StaticValuta->clear();
    // Starting a timer that is already running begins its delay again, which drops the pending
    // look-up of the row just left.
    TimerFornitore.start();
    TimerCodIVA.start();
    if (ValutaAbilitata) TimerValuta.start();
    // Needs no delay: it searches lists in memory and sends no query.
    DecodificaClassificazioni();
}

namespace {
// Current value of a column, trimmed. No source, a closed or empty data set, a missing column, a
// NULL and a read error all give empty text, so the look-ups need one test to know that there is
// nothing to decode.
QString valoreCorrente(plat::DataSource* s, const char* colonna)
{
    plat::Dataset* ds = s ? s->dataSet() : nullptr;
    if (!ds || !ds->active() || ds->isEmpty()) return QString();
    try {
        plat::Field* f = ds->findField(QString::fromLatin1(colonna));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    } catch (const std::exception&) {
        return QString();
    }
}
} // namespace

// Shows the supplier's name from one of two places: the external function of ModuloAzinel or the
// FORNITO table. A code that is not found, or an error, leaves the box blank without a message,
// since a decoded name is only an aid to reading.
void TFrameListinoEdit1::DecodificaFornitore()
{
    // A call that does not come from the timer also uses up the pending one, so the same row is
    // not looked up twice.
    TimerFornitore.stop();
    StaticRagSoc->clear();
    const QString codice = valoreCorrente(sorgente_, "CODICEFORN");
    TTabXForm* ctx = contesto();
    if (codice.isEmpty() || !ctx) return;
    try {
        // The external function is used only when the module is present, ModoContabScad is not "1"
        // and the function is enabled. Its answer is final: even an empty one does not lead to the
        // table.
        if (ModuloAzinel && ctx->ValoreTabX(QStringLiteral("ModoContabScad"), false) != QStringLiteral("1") &&
            ModuloAzinel->FunzioneEsternaAbilitata(ModuloAzinel->NumDecodificaFornitori)) {
            StaticRagSoc->setText(ModuloAzinel->DecodificaRagSocFornitoEst(codice));
            return;
        }
        // Starts a new snapshot, so that a supplier committed by someone else since the last
        // look-up is found.
        Transazione2.restart();
        plat::Statement st(&ctx->IBDatabase1, &Transazione2);
        st.setSql(QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        if (!st.eof()) StaticRagSoc->setText(st.fieldByName(QStringLiteral("RAGSOC")).asString());
    } catch (const std::exception&) {
    }
}

// Fills rate and short description from one row of CODIVA. It works in the transaction as it
// stands and does not restart it first; if that is not usable, both boxes stay blank.
void TFrameListinoEdit1::DecodificaCodIva()
{
    TimerCodIVA.stop();
    StaticAliquota->clear();
    StaticDescrizioneIva->clear();
    const QString codice = valoreCorrente(sorgente_, "CODIVA");
    TTabXForm* ctx = contesto();
    if (codice.isEmpty() || !ctx || !plat::usable(Transazione2)) return;
    try {
        plat::Statement st(&ctx->IBDatabase1, &Transazione2);
        st.setSql(QStringLiteral("SELECT ALIQUOTA,DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        // Both boxes were cleared above, so an unknown code shows nothing and not the values of
        // the row before.
        if (st.eof()) return;
        StaticAliquota->setText(st.fieldByName(QStringLiteral("ALIQUOTA")).asString());
        StaticDescrizioneIva->setText(st.fieldByName(QStringLiteral("DESCRIZIONERIDOTTA")).asString());
    } catch (const std::exception&) {
        // Replaces the transaction in which the statement failed, so that the next look-up does
        // not inherit the failure; if even this fails, the boxes just stay blank.
        try { Transazione2.restart(); } catch (const std::exception&) {}
    }
}

void TFrameListinoEdit1::DecodificaValuta()
{
    TimerValuta.stop();
    StaticValuta->clear();
    // Repeats the test made in rigaCambiata, so that a direct call sends no query either when
    // currencies are off.
    if (!ValutaAbilitata) return;
    const QString codice = valoreCorrente(sorgente_, "CODICEVALUTA");
    TTabXForm* ctx = contesto();
    if (codice.isEmpty() || !ctx || !plat::usable(Transazione2)) return;
    try {
        plat::Statement st(&ctx->IBDatabase1, &Transazione2);
        st.setSql(QStringLiteral("SELECT DESCRIZIONE FROM DIVISE WHERE CODICE = :CODICE"));
        st.setParam(QStringLiteral("CODICE"), codice);
        st.execQuery();
        if (!st.eof()) StaticValuta->setText(st.fieldByName(QStringLiteral("DESCRIZIONE")).asString());
    } catch (const std::exception&) {
        try { Transazione2.restart(); } catch (const std::exception&) {}
    }
}

// Compares without regard to case or outer blanks, and the first match wins. If CLASSIFICAZIONE2
// holds "abc" and entry 4 of its list is "ABC ", box 2 shows entry 4 of the parallel list; a value
// not in the list leaves the box empty.
void TFrameListinoEdit1::DecodificaClassificazioni()
{
    for (int n = 0; n < 6; ++n) {
        StaticClassificazione[n]->clear();
        // The Latin-1 temporary lives until the end of the whole expression, so the pointer stays
        // valid during the call; it must not be stored in a variable for later use.
        const QString v = valoreCorrente(sorgente_, QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1).toLatin1().constData());
        if (v.isEmpty()) continue;
        for (int i = 0; i < classDescrizione_[n].size(); ++i)
            if (classDescrizione_[n][i].trimmed().compare(v, Qt::CaseInsensitive) == 0) {
                // value(i) gives empty text where the second list is shorter, which can happen
                // when reading the table broke off between the two columns.
                StaticClassificazione[n]->setText(classDescrizione1_[n].value(i));
                break;
            }
    }
}

} // namespace warf
