/*
 * Leads the user through the import of a received electronic invoice in five pages: supplier, VAT
 * codes, articles, payment, summary. The constructor builds the pages, reads the XML into
 * Documento and fills the first page. Each page's "Avanti" handler checks its own page, prepares
 * the next and moves on with mostraPagina. What is settled on the way stays in Documento or in
 * members such as fornitore_, scadenzeFornitore_ and acquisitiVisti_, so the handlers rely on the
 * page order. ButtonConfermaClick passes the result to ImportFTE, and RegistraImportFtXML gives
 * openers the wizard and the new invoice's ID.
 */
#include "einvoicing/ricevute/ImportFtXMLForm.h"

#include "accounting/instalments/DMScadPag.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "einvoicing/bluenext/ClientBlueNext.h"
#include "einvoicing/model/CodiciFTE.h"
#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/ricevute/ImportFTE.h"
#include "einvoicing/ricevute/NuovoFornitoreFE.h"
#include "einvoicing/ricevute/PropostaCodiciIVAFE.h"
#include "einvoicing/ricevute/RiconoscimentoFTE.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Connessione.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Avviso.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/Testo.h"
#include "parties/register/FornitoForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

namespace warf {

namespace {

// The key under which the window's position is stored for a user. The constructor loads with it
// and salvaChiusura saves with it, so both must keep using the same value or a saved position is
// no longer found.
constexpr int kSituazioneFinestra = 181;

// Gets a message fit for the user out of an exception by trying the program's own types one after
// the other, since their text() is already a QString. Anything else derived from std::exception
// falls back to what(), whose bytes are read as UTF-8. A new exception type with its own text()
// needs a line here, or its what() is shown instead.
QString testoEccezione(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const ErroreFTE*>(&e)) return x->text();
    if (const auto* x = dynamic_cast<const ErroreIO*>(&e)) return x->text();
    if (const auto* x = dynamic_cast<const EAvviso*>(&e)) return x->text();
    if (const auto* x = dynamic_cast<const ErroreDocumento*>(&e)) return x->text();
    if (const auto* x = dynamic_cast<const plat::DbError*>(&e)) return x->text();
    return QString::fromUtf8(e.what());
}

QString numeroTesto(double v) { return TestoNumeroLog(v); }

// Makes a line edit for the pages below. A `lunghezza` of 0 leaves Qt's own limit in place; a
// positive one also cuts text set by the program, not just what is typed. A read-only field can
// still be filled with setText, which is how the display fields get their values.
QLineEdit* campo(QWidget* parent, int lunghezza = 0, bool solaLettura = false)
{
    auto* e = new QLineEdit(parent);
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    e->setReadOnly(solaLettura);
    return e;
}

// One line of the two instalment lists on the payment page, so that file and supplier instalments
// read alike. An invalid date, or one with a year up to 1990, is shown as not found: a date in
// 1990 gives "non trovata", one in 1991 is printed as day/month/year. The amount is shown in both
// cases.
QString testoScadenza(const QDate& data, double importo)
{
    if (!data.isValid() || data.year() <= 1990)
        return QStringLiteral("DATA SCADENZA: non trovata - IMPORTO: ") + numeroTesto(importo);
    return QStringLiteral("DATA SCADENZA: ") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - IMPORTO: ") +
           numeroTesto(importo);
}

// The body of a file of several invoices to import, 1 to n.
class TSceltaCorpoForm : public plat::Dialog {
public:
    // Shows the reader's notice followed by the question, and leaves the answer in SpinCorpo for
    // the caller to read after showModal. Bodies are counted from 1, as CaricaXML expects them.
    TSceltaCorpoForm(QWidget* owner, const QString& avviso, int corpi) : plat::Dialog(owner)
    {
        setCaption(QStringLiteral("Scelta fattura"));
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(avviso + QStringLiteral("\nQuale fattura si vuole acquisire (1 - %1)?").arg(corpi), this));
        SpinCorpo = new QSpinBox(this);
        SpinCorpo->setObjectName(QStringLiteral("SpinCorpo"));
        // The spin box starts at 0, so setting the range moves it to 1. Confirming without
        // touching it therefore picks the first body.
        SpinCorpo->setRange(1, corpi);
        l->addWidget(SpinCorpo);
        auto* b = new QHBoxLayout;
        auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
        auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
        b->addWidget(ok);
        b->addWidget(annulla);
        l->addLayout(b);
        connect(ok, &QPushButton::clicked, this, [this] { setModalResult(plat::mrOk); });
        connect(annulla, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    }
    QSpinBox* SpinCorpo;
};

} // namespace

// Reduces a code or an address to a form that can be compared: blanks, full stops and commas are
// dropped and the rest is upper-cased. "Via Roma, 10" becomes "VIAROMA10". Other signs, such as
// hyphens and slashes, stay and still make two texts differ. controlliIdentita passes both sides
// of its comparisons through it.
QString TImportFtXMLForm::PulisciCodice(const QString& testo)
{
    QString r;
    for (QChar c : testo)
        if (c != QLatin1Char(' ') && c != QLatin1Char('.') && c != QLatin1Char(',')) r += c;
    return r.toUpper();
}

// Builds the pages and connects the commands before it reads the file, because the loading steps
// at the end fill those widgets and rely on their signals. Reading may already open dialogs (the
// choice of the body, the length question, the identity messages) while the wizard itself is not
// yet shown.
TImportFtXMLForm::TImportFtXMLForm(QWidget* owner, TDataModuleLert* dm, const QString& nomeFile)
    : plat::Dialog(owner), dm_(dm), nomeFile_(nomeFile)
{
    setCaption(QStringLiteral("Import Ft XML"));
    resize(1000, 700);
    auto* radice = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    // PageControl1 must be assigned before the filter is installed, because eventFilter reads it
    // to recognise the tab bar.
    PageControl1->tabBar()->installEventFilter(this);
    radice->addWidget(PageControl1);

    // ---- page 1
    auto* p1 = new QWidget;
    auto* g1 = new QGridLayout(p1);
    auto* cedente = new QGroupBox(QStringLiteral("Dati fornitore da XML:"), p1);
    auto* fc = new QFormLayout(cedente);
    // These fields are filled from the file by CaricaFornitore but stay editable, and
    // ButtonCreaFornitoreClick reads them, so the user can correct the data before a supplier is
    // created. Their maximum lengths match the cuts made in CaricaFornitore; change the two
    // together.
    fc->addRow(QStringLiteral("Rag.Soc."), MemoRagSoc = campo(cedente, 64));
    fc->addRow(QStringLiteral("P.I."), EditPi = campo(cedente, 11));
    fc->addRow(QStringLiteral("C.F."), EditCf = campo(cedente, 16));
    fc->addRow(QStringLiteral("Indirizzo"), EditIndirizzo = campo(cedente, 64));
    fc->addRow(QStringLiteral("CAP"), EditCap = campo(cedente, 10));
    fc->addRow(QStringLiteral("Città"), EditCitta = campo(cedente, 64));
    fc->addRow(QStringLiteral("Prov."), EditProvincia = campo(cedente, 2));
    fc->addRow(QStringLiteral("Sigla"), EditCodicePaese = campo(cedente, 4));
    g1->addWidget(cedente, 0, 0);

    auto* cessionario = new QGroupBox(QStringLiteral("Dati committente:"), p1);
    auto* fs = new QFormLayout(cessionario);
    fs->addRow(QStringLiteral("Rag.Soc."), LabelCessionarioRagsoc = new QLabel(cessionario));
    fs->addRow(QStringLiteral("Indirizzo"), LabelCessionarioIndirizzo = new QLabel(cessionario));
    fs->addRow(QStringLiteral("N.Civ."), LabelCessionarioNCiv = new QLabel(cessionario));
    fs->addRow(QStringLiteral("CAP"), LabelCessionarioCAP = new QLabel(cessionario));
    fs->addRow(QStringLiteral("Città"), LabelCessionarioCitta = new QLabel(cessionario));
    fs->addRow(QStringLiteral("Prov."), LabelCessionarioProvincia = new QLabel(cessionario));
    auto* tipo = new QGroupBox(QStringLiteral("Documento:"), p1);
    auto* ft = new QFormLayout(tipo);
    ft->addRow(QStringLiteral("Tipo documento originale XML"), EditTipoDocXML = campo(tipo, 0, true));
    ft->addRow(QStringLiteral("Tipo documento Velmora"), ComboBoxTipoDocVelmora = new QComboBox(tipo));
    ft->addRow(QStringLiteral("Percentuale ritenuta acconto"), EditPercRitenutaAcc = campo(tipo, 0, true));
    ft->addRow(QStringLiteral("Importo ritenuta acconto"), EditImportoRitenutaAcc = campo(tipo, 0, true));
    ft->addRow(QStringLiteral("Causale ritenuta acconto"), EditCausaleRitenutaAcc = campo(tipo, 0, true));
    auto* destra = new QVBoxLayout;
    destra->addWidget(cessionario);
    destra->addWidget(tipo);
    g1->addLayout(destra, 0, 1);

    auto* trovati = new QGroupBox(QStringLiteral("Fornitori trovati:"), p1);
    auto* vt = new QVBoxLayout(trovati);
    DBGridFornitori = new QTableWidget(0, 5, trovati);
    DBGridFornitori->setHorizontalHeaderLabels(
        {QStringLiteral("CODICE"), QStringLiteral("RAGSOC"), QStringLiteral("PI"), QStringLiteral("CF"), QStringLiteral("PIESTERA")});
    DBGridFornitori->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFornitori->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridFornitori->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vt->addWidget(DBGridFornitori);
    LabelFornitoreBloccato = new QLabel(QStringLiteral("ATTENZIONE: IL FORNITORE È PRESENTE IN ANAGRAFICA MA BLOCCATO"), trovati);
    LabelFornitoreBloccato->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelFornitoreBloccato->hide();
    vt->addWidget(LabelFornitoreBloccato);
    g1->addWidget(trovati, 1, 0);

    auto* selezionato = new QGroupBox(QStringLiteral("Dati fornitore da anagrafica corrente:"), p1);
    auto* gs = new QGridLayout(selezionato);
    gs->addWidget(new QLabel(QStringLiteral("Rag.Soc."), selezionato), 0, 0);
    gs->addWidget(DBEditRagSoc = campo(selezionato, 0, true), 0, 1, 1, 2);
    gs->addWidget(new QLabel(QStringLiteral("ControPart.Abit."), selezionato), 1, 0);
    gs->addWidget(DBEditContropartita = campo(selezionato, 0, true), 1, 1);
    gs->addWidget(StaticContropartitaFor = new QLabel(selezionato), 1, 2);
    gs->addWidget(ButtonAssegnaContropartita = new QPushButton(QStringLiteral("Assegna ControPart.Abit."), selezionato), 1, 3);
    gs->addWidget(new QLabel(QStringLiteral("Codice iva abituale"), selezionato), 2, 0);
    gs->addWidget(DBEditCodIva = campo(selezionato, 0, true), 2, 1);
    gs->addWidget(StaticCodIvaFor = new QLabel(selezionato), 2, 2);
    // Besides offering the command, this button's enabled state tells that the selected supplier
    // has no usable VAT code. mostraFornitoreSelezionato sets it and ButtonAvanti1Click tests it
    // before leaving the page.
    gs->addWidget(ButtonAssegnaCodIva = new QPushButton(QStringLiteral("Assegna CodIVA Abituale"), selezionato), 2, 3);
    gs->addWidget(new QLabel(QStringLiteral("Pag.Abit."), selezionato), 3, 0);
    gs->addWidget(DBEditPagamento = campo(selezionato, 0, true), 3, 1);
    gs->addWidget(StaticPagamentoFor = new QLabel(selezionato), 3, 2);
    gs->addWidget(ButtonAssegnaPagamento = new QPushButton(QStringLiteral("Assegna Pag.Abit."), selezionato), 3, 3);
    LabelSenzaCodIva = new QLabel(QStringLiteral("Attenzione fornitore senza cod. iva abituale"), selezionato);
    LabelSenzaCodIva->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelSenzaCodIva->hide();
    gs->addWidget(LabelSenzaCodIva, 4, 0, 1, 4);
    auto* bs = new QHBoxLayout;
    bs->addWidget(ButtonEditaFornitore = new QPushButton(QStringLiteral("Edita fornitore"), selezionato));
    bs->addWidget(ButtonAnteprimaFE = new QPushButton(QStringLiteral("Anteprima FE"), selezionato));
    gs->addLayout(bs, 5, 0, 1, 4);
    g1->addWidget(selezionato, 1, 1);

    GroupNuovoFornitore = new QGroupBox(QStringLiteral("Crea nuovo fornitore"), p1);
    auto* gn = new QGridLayout(GroupNuovoFornitore);
    // The labels' mnemonics move the focus to their fields.
    auto etichetta = [](const QString& testo, QWidget* compagno, QWidget* padre) {
        auto* l = new QLabel(testo, padre);
        l->setBuddy(compagno);
        return l;
    };
    // The two fields are created before their labels, since etichetta needs the finished widget to
    // make it the label's buddy.
    EditControPartitaAbituale = campo(GroupNuovoFornitore, 11);
    EditCodIvaAbituale = campo(GroupNuovoFornitore, 10);
    gn->addWidget(etichetta(QStringLiteral("Con&troPart.Abit."), EditControPartitaAbituale, GroupNuovoFornitore), 0, 0);
    gn->addWidget(EditControPartitaAbituale, 0, 1);
    gn->addWidget(ButtonControPartita = new QPushButton(QStringLiteral("..."), GroupNuovoFornitore), 0, 2);
    gn->addWidget(StaticControPartita = new QLabel(GroupNuovoFornitore), 0, 3);
    gn->addWidget(etichetta(QStringLiteral("&Codice iva abituale"), EditCodIvaAbituale, GroupNuovoFornitore), 1, 0);
    gn->addWidget(EditCodIvaAbituale, 1, 1);
    gn->addWidget(ButtonCodIva = new QPushButton(QStringLiteral("..."), GroupNuovoFornitore), 1, 2);
    gn->addWidget(StaticCodIva = new QLabel(GroupNuovoFornitore), 1, 3);
    gn->addWidget(new QLabel(QStringLiteral("Pagamento abituale"), GroupNuovoFornitore), 2, 0);
    gn->addWidget(EditPagamentoAbituale = campo(GroupNuovoFornitore, 10), 2, 1);
    gn->addWidget(ButtonPagamento = new QPushButton(QStringLiteral("..."), GroupNuovoFornitore), 2, 2);
    gn->addWidget(StaticPagamento = new QLabel(GroupNuovoFornitore), 2, 3);
    gn->addWidget(ButtonCreaFornitore = new QPushButton(QStringLiteral("Crea fornitore"), GroupNuovoFornitore), 3, 0, 1, 2);
    g1->addWidget(GroupNuovoFornitore, 2, 0);

    PanelDatiCassaPrev = new QGroupBox(QStringLiteral("Dati cassa previdenziale:"), p1);
    auto* fcp = new QFormLayout(PanelDatiCassaPrev);
    fcp->addRow(QStringLiteral("Tipo"), LabelCassaTipo = new QLabel(PanelDatiCassaPrev));
    fcp->addRow(QStringLiteral("Aliquota"), LabelCassaAliquota = new QLabel(PanelDatiCassaPrev));
    fcp->addRow(QStringLiteral("Importo"), LabelCassaImporto = new QLabel(PanelDatiCassaPrev));
    fcp->addRow(QStringLiteral("Imponibile"), LabelCassaImponibile = new QLabel(PanelDatiCassaPrev));
    fcp->addRow(QStringLiteral("AliquotaIva"), LabelCassaAliquotaIva = new QLabel(PanelDatiCassaPrev));
    fcp->addRow(QStringLiteral("Natura"), LabelCassaNatura = new QLabel(PanelDatiCassaPrev));
    g1->addWidget(PanelDatiCassaPrev, 2, 1);
    g1->setColumnStretch(0, 1);
    g1->setColumnStretch(1, 1);
    ButtonAvanti1 = new QPushButton(QStringLiteral("Avanti"), p1);
    g1->addWidget(ButtonAvanti1, 3, 1, Qt::AlignRight);
    PageControl1->addTab(p1, QStringLiteral("Acquistizione fornitore"));

    // ---- page 2
    auto* p2 = new QWidget;
    auto* v2 = new QVBoxLayout(p2);
    // The log of the VAT recognition. Repeated attempts are appended to it, so the outcome of
    // earlier codes stays readable until ButtonAvanti1Click clears it.
    MemoCodiciIVA = new QPlainTextEdit(p2);
    MemoCodiciIVA->setReadOnly(true);
    v2->addWidget(MemoCodiciIVA);
    auto* alternativo = new QGroupBox(QStringLiteral("Codiva iva alternativo "), p2);
    auto* ha = new QHBoxLayout(alternativo);
    ha->addWidget(EditCodIvaAlternativo = campo(alternativo, 10));
    ha->addWidget(ButtonCodIvaAlternativo = new QPushButton(QStringLiteral("Codice iva alternativo"), alternativo));
    ha->addWidget(ButtonRipetiRiconoscimento = new QPushButton(QStringLiteral("Ripeti riconoscimento"), alternativo));
    v2->addWidget(alternativo);
    GroupCodIvaCassa = new QGroupBox(QStringLiteral("Codiva iva cassa previdenziale"), p2);
    auto* hc = new QHBoxLayout(GroupCodIvaCassa);
    hc->addWidget(EditCodIvaCassaPrev = campo(GroupCodIvaCassa, 10));
    hc->addWidget(ButtonCodIvaCassa = new QPushButton(QStringLiteral("Codice iva"), GroupCodIvaCassa));
    hc->addWidget(ButtonRiconosciCassa = new QPushButton(QStringLiteral("Riconosci"), GroupCodIvaCassa));
    v2->addWidget(GroupCodIvaCassa);
    auto* b2 = new QHBoxLayout;
    b2->addStretch();
    b2->addWidget(ButtonChiudi2 = new QPushButton(QStringLiteral("Chiudi"), p2));
    b2->addWidget(ButtonAvanti2 = new QPushButton(QStringLiteral("Avanti"), p2));
    v2->addLayout(b2);
    PageControl1->addTab(p2, QStringLiteral("Riconoscimento codici IVA"));

    // ---- page 3
    auto* p3 = new QWidget;
    auto* v3 = new QVBoxLayout(p3);
    StringGridArticoli = new QTableWidget(0, 4, p3);
    StringGridArticoli->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("PresAnamag")});
    StringGridArticoli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths set once (an invoice may hold thousands of lines): the
    // description takes what is left.
    StringGridArticoli->setColumnWidth(0, 50);
    StringGridArticoli->setColumnWidth(1, 160);
    StringGridArticoli->setColumnWidth(3, 90);
    StringGridArticoli->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    v3->addWidget(StringGridArticoli);
    auto* b3 = new QHBoxLayout;
    b3->addStretch();
    b3->addWidget(ButtonChiudi3 = new QPushButton(QStringLiteral("Chiudi"), p3));
    b3->addWidget(ButtonAvanti3 = new QPushButton(QStringLiteral("Avanti"), p3));
    v3->addLayout(b3);
    PageControl1->addTab(p3, QStringLiteral("Riconoscimento articoli"));

    // ---- page 4
    auto* p4 = new QWidget;
    auto* g4 = new QGridLayout(p4);
    auto* sez1 = new QGroupBox(QStringLiteral("SEZIONE1 DATI DA FATTURA"), p4);
    auto* f41 = new QFormLayout(sez1);
    f41->setRowWrapPolicy(QFormLayout::WrapAllRows);
    f41->addRow(QStringLiteral("Modalità pagamento"), EditModalitaPagamento = campo(sez1, 0, true));
    f41->addRow(QStringLiteral("Scadenze previste dalla fattura elettronica"), MemoScadenze = new QPlainTextEdit(sez1));
    MemoScadenze->setReadOnly(true);
    g4->addWidget(sez1, 0, 0);
    auto* sez2 = new QGroupBox(QStringLiteral("SEZIONE2 DATI DA FORNITORE"), p4);
    auto* f42 = new QFormLayout(sez2);
    f42->setRowWrapPolicy(QFormLayout::WrapLongRows);
    f42->addRow(new QLabel(QStringLiteral("Pagamento abituale del fornitore"), sez2));
    f42->addRow(QStringLiteral("Codice"), EditCodicePagamentoFor = campo(sez2, 0, true));
    f42->addRow(QStringLiteral("Descrizione"), EditDescrizionePagamentoFor = campo(sez2, 0, true));
    f42->addRow(QStringLiteral("Modalità"), EditModalitaPagamentoFor = campo(sez2, 0, true));
    f42->addRow(QStringLiteral("Scadenze previste con pagamento default fornitore"), MemoScadenzeVelmora = new QPlainTextEdit(sez2));
    MemoScadenzeVelmora->setReadOnly(true);
    g4->addWidget(sez2, 0, 1);
    g4->setColumnStretch(0, 1);
    g4->setColumnStretch(1, 1);
    auto* esito = new QFormLayout;
    esito->addRow(QStringLiteral("Esisto confronto scadenze"), EditPagamentoEsitoConfrontoScadenze = campo(p4, 0, true));
    g4->addLayout(esito, 1, 0, 1, 2);
    ImageAttenzione = new QLabel(QStringLiteral("⚠"), p4);
    ImageAttenzione->setStyleSheet(QStringLiteral("color: red; font-size: 28pt"));
    g4->addWidget(ImageAttenzione, 2, 0);
    PanelPagamentoDiscrepanze = new QGroupBox(p4);
    auto* vd = new QVBoxLayout(PanelPagamentoDiscrepanze);
    LabelDiscrepanze = new QLabel(QStringLiteral("ATTENZIONE ALLE DISCREPANZE SCADENZE: EFFETTUARE UNA SELEZIONE DELL´AZIONE DA EFETTUARE."),
                                  PanelPagamentoDiscrepanze);
    vd->addWidget(LabelDiscrepanze);
    RadioGroupPagamentoDiscrepanze = new QButtonGroup(this);
    const QString scelte[] = {QStringLiteral("Azione da decidere"),
                              QStringLiteral("Forza in riporto scadenzario delle scadenze fattura"),
                              QStringLiteral("Mantieni in riporto scadenzario le scadenze previste per il fornitore")};
    // The button ids are the positions in `scelte`: 0 still to decide, 1 the invoice's
    // instalments, 2 the supplier's. RadioGroupPagamentoDiscrepanzeClick and ButtonAvanti4Click
    // test these numbers, so reordering the texts means changing both handlers.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(scelte[i], PanelPagamentoDiscrepanze);
        RadioGroupPagamentoDiscrepanze->addButton(r, i);
        vd->addWidget(r);
    }
    RadioGroupPagamentoDiscrepanze->button(0)->setChecked(true);
    g4->addWidget(PanelPagamentoDiscrepanze, 2, 1);
    auto* b4 = new QHBoxLayout;
    b4->addStretch();
    b4->addWidget(ButtonChiudi4 = new QPushButton(QStringLiteral("Chiudi"), p4));
    b4->addWidget(ButtonAvanti4 = new QPushButton(QStringLiteral("Avanti"), p4));
    g4->addLayout(b4, 3, 0, 1, 2);
    PageControl1->addTab(p4, QStringLiteral("Riconoscimento pagamento"));

    // ---- page 5
    auto* p5 = new QWidget;
    auto* v5 = new QVBoxLayout(p5);
    v5->addWidget(new QLabel(QStringLiteral("Riepilogo articoli"), p5));
    MemoListaArticoli = new QPlainTextEdit(p5);
    MemoListaArticoli->setReadOnly(true);
    v5->addWidget(MemoListaArticoli);
    auto* b5 = new QHBoxLayout;
    b5->addStretch();
    b5->addWidget(ButtonChiudi5 = new QPushButton(QStringLiteral("Chiudi"), p5));
    b5->addWidget(ButtonConferma = new QPushButton(QStringLiteral("Conferma"), p5));
    v5->addLayout(b5);
    PageControl1->addTab(p5, QStringLiteral("Conferma riepilogo"));

    // ---- commands (no exception leaves a handler)
    auto comando = [this](QPushButton* b, void (TImportFtXMLForm::*f)()) {
        // Qt does not support exceptions that leave a slot and pass through its event loop. Each
        // command connected here is therefore wrapped, and a failure becomes an error box with the
        // wizard still open. A new command that can reach the database should be connected through
        // `comando` as well.
        connect(b, &QPushButton::clicked, this, [this, f] {
            try {
                (this->*f)();
            } catch (const std::exception& e) {
                Errore(testoEccezione(e));
            }
        });
    };
    comando(ButtonAvanti1, &TImportFtXMLForm::ButtonAvanti1Click);
    comando(ButtonRipetiRiconoscimento, &TImportFtXMLForm::ButtonRipetiRiconoscimentoClick);
    comando(ButtonRiconosciCassa, &TImportFtXMLForm::ButtonRiconosciCassaClick);
    comando(ButtonCodIvaAlternativo, &TImportFtXMLForm::ButtonCodIvaAlternativoClick);
    comando(ButtonCodIvaCassa, &TImportFtXMLForm::ButtonCodIvaCassaClick);
    comando(ButtonAvanti2, &TImportFtXMLForm::ButtonAvanti2Click);
    comando(ButtonAvanti3, &TImportFtXMLForm::ButtonAvanti3Click);
    comando(ButtonAvanti4, &TImportFtXMLForm::ButtonAvanti4Click);
    comando(ButtonConferma, &TImportFtXMLForm::ButtonConfermaClick);
    comando(ButtonAssegnaCodIva, &TImportFtXMLForm::ButtonAssegnaCodIvaClick);
    comando(ButtonAssegnaPagamento, &TImportFtXMLForm::ButtonAssegnaPagamentoClick);
    comando(ButtonAssegnaContropartita, &TImportFtXMLForm::ButtonAssegnaContropartitaClick);
    comando(ButtonEditaFornitore, &TImportFtXMLForm::ButtonEditaFornitoreClick);
    comando(ButtonAnteprimaFE, &TImportFtXMLForm::ButtonAnteprimaFEClick);
    comando(ButtonCreaFornitore, &TImportFtXMLForm::ButtonCreaFornitoreClick);
    // Closing from pages 2 to 5 ends the dialog with mrCancel, so the opener reports no invoice.
    // Supplier changes already committed on page 1 are not undone by it.
    for (QPushButton* b : {ButtonChiudi2, ButtonChiudi3, ButtonChiudi4, ButtonChiudi5})
        connect(b, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    connect(RadioGroupPagamentoDiscrepanze, &QButtonGroup::idClicked, this,
            [this](int) { RadioGroupPagamentoDiscrepanzeClick(); });
    connect(ButtonControPartita, &QPushButton::clicked, this, [this] {
        const QString c = ricercaConto(EditControPartitaAbituale->text());
        if (!c.isEmpty()) EditControPartitaAbituale->setText(c);
    });
    connect(ButtonCodIva, &QPushButton::clicked, this,
            [this] { EditCodIvaAbituale->setText(ricercaCodIva(EditCodIvaAbituale->text())); });
    connect(ButtonPagamento, &QPushButton::clicked, this, [this] {
        const QString c = ricercaPagamento(EditPagamentoAbituale->text());
        if (!c.isEmpty()) EditPagamentoAbituale->setText(c);
    });
    // Brings a typed account code to its normal form when the field is left. The hook of
    // ModuloAzinel is used if it is in force, otherwise the accounting module if one is
    // registered; with neither, the text stays as typed. An empty field is left alone.
    connect(EditControPartitaAbituale, &QLineEdit::editingFinished, this, [this] {
        const QString testo = EditControPartitaAbituale->text();
        if (testo.isEmpty()) return;
        try {
            TDataModuleAzinel* az = dm_->ModuloAzinel;
            QString n = testo;
            if (UsaHookContabile(dm_->Contesto(), az, az ? az->NumNormalizzaConti : 0)) {
                n = az->NormalizzaPContiEst(testo);
            } else if (const TApriModuloContabile& apri = ApriModuloContabile()) {
                QString descrizione;
                apri(dm_->SlotContesto)->DecodificaConto(n, descrizione);
            }
            // Writing back only a changed code avoids a needless textChanged, which would start
            // the description timer again.
            if (n != testo) EditControPartitaAbituale->setText(n);
        } catch (const std::exception& e) {
            Errore(testoEccezione(e));
        }
    });
    // The decoders run once typing pauses.
    auto decoder = [this](QTimer& t, QLineEdit* e, QLabel* l, std::function<QString(const QString&)> f) {
        // Each change of the text restarts the single-shot timer, so the look-up runs 400 ms after
        // the last keystroke: four digits typed quickly cost one query, not four. A failed look-up
        // just clears the label, because an error box while the user is still typing a code would
        // interrupt the typing.
        t.setSingleShot(true);
        t.setInterval(400);
        connect(e, &QLineEdit::textChanged, &t, qOverload<>(&QTimer::start));
        connect(&t, &QTimer::timeout, this, [e, l, f] {
            try {
                l->setText(f(e->text()));
            } catch (const std::exception&) {
                l->clear();
            }
        });
    };
    decoder(timerContropartita_, EditControPartitaAbituale, StaticControPartita,
            [this](const QString& c) { return decodificaConto(c); });
    decoder(timerCodIva_, EditCodIvaAbituale, StaticCodIva, [this](const QString& c) { return descrizioneCodIva(c); });
    decoder(timerPagamento_, EditPagamentoAbituale, StaticPagamento,
            [this](const QString& c) { return descrizionePagamento(c); });
    // The same pause for the supplier grid: mostraFornitoreSelezionato restarts this timer at each
    // change of row, so moving quickly through the rows looks up the descriptions of the last one.
    // Unlike the decoders above, a failure here is shown.
    timerFor_.setSingleShot(true);
    timerFor_.setInterval(400);
    connect(&timerFor_, &QTimer::timeout, this, [this] {
        try {
            aggiornaDescrizioniFornitore();
        } catch (const std::exception& e) {
            Errore(testoEccezione(e));
        }
    });
    // Connected before the file is loaded, so that the row CaricaFornitore selects also fills the
    // supplier panel.
    connect(DBGridFornitori, &QTableWidget::currentCellChanged, this, [this] { mostraFornitoreSelezionato(); });

    // ---- opening
    mostraPagina(0);
    TTabXForm* ctx = dm_->Contesto();
    try {
        // The company's limit in MB ("FTE_DimensioneMassimaMB"), 20 when it
        // names none.
        const qint64 mb = dm_->ValoreTabX(QStringLiteral("FTE_DimensioneMassimaMB"), false).trimmed().toLongLong();
        // A limit of 5 gives 5 * 1024 * 1024 = 5242880 bytes. An empty, non-numeric, zero or
        // negative setting gives no positive number, and the reader's own default applies.
        const qint64 massima = mb > 0 ? mb * 1024 * 1024 : TFTE_Documento::DimensioneMassimaFTE;
        // The first body is loaded straight away because the number of bodies, and so whether to
        // ask, is known only after a first reading.
        Documento.CaricaXML(nomeFile_, 1, massima);
        const QString avviso = Documento.AvvisoCorpiXML();
        if (!avviso.isEmpty()) {
            const int corpi = Documento.CorpiFile;
            TSceltaCorpoForm scelta(this, avviso, corpi);
            // The file is read again only for a body other than the one already loaded. Cancelling
            // the choice does not cancel the import: the wizard goes on with the body read first.
            if (scelta.showModal() == plat::mrOk && scelta.SpinCorpo->value() != Documento.CorpoLetto)
                Documento.CaricaXML(nomeFile_, scelta.SpinCorpo->value(), massima);
        }
        // A format the reader does not read opens an empty wizard, as an
        // unreadable file does.
        const QString nonLetto = Documento.FormatoNonLetto();
        // The format is tested first, so the question on field lengths is not asked about a file
        // that cannot be imported anyway. letto_ then decides whether the pages are filled and, on
        // closing, whether the alternative VAT code is saved.
        if (nonLetto.isEmpty()) letto_ = LunghezzeAccettate();
        else Errore(nonLetto);
    } catch (const std::exception& e) {
        plat::messageDlg(testoEccezione(e), plat::MsgType::Information, plat::mbOK);
    }
    if (letto_) {
        // Runs before the fields are filled, so its messages come up first. They inform the user
        // and do not affect what follows.
        controlliIdentita();
        EditCodIvaAlternativo->setText(dm_->ValoreTabX(QStringLiteral("FTE_CodIvaAlternativo"), false));
        EditTipoDocXML->setText(TestoTipoDocumento(Documento.TipoDocumento));
        EditPercRitenutaAcc->setText(numeroTesto(Documento.AliquotaRitenuta));
        EditImportoRitenutaAcc->setText(numeroTesto(Documento.ImportoRitenuta));
        EditCausaleRitenutaAcc->setText(TestoTipoRitenuta(Documento.TipoRitenuta));
        proponiTipoDocumento();
        const TFTE_Cessionario& c = Documento.Cessionario;
        // A buyer who is a person has no Denominazione in the file, so surname and first name are
        // joined instead. CaricaFornitore does the same for the supplier.
        LabelCessionarioRagsoc->setText(c.Denominazione.isEmpty() ? c.Cognome + QLatin1Char(' ') + c.Nome : c.Denominazione);
        LabelCessionarioCitta->setText(c.Comune);
        LabelCessionarioIndirizzo->setText(c.Indirizzo);
        LabelCessionarioNCiv->setText(c.NumeroCivico);
        LabelCessionarioCAP->setText(c.CAP);
        LabelCessionarioProvincia->setText(c.Provincia);
        LabelSenzaCodIva->hide();
        CaricaFornitore();
        LabelCassaTipo->setText(TestoTipoCassa(Documento.TipoCassa));
        LabelCassaAliquota->setText(numeroTesto(Documento.AlCassa));
        LabelCassaImporto->setText(numeroTesto(Documento.ImportoContributoCassa));
        LabelCassaImponibile->setText(numeroTesto(Documento.ImponibileCassa));
        LabelCassaAliquotaIva->setText(numeroTesto(Documento.AliquotaIVACassa));
        LabelCassaNatura->setText(TestoNatura(Documento.NaturaCassa));
        // The fund's panel on page 1 and its VAT code box on page 2 appear only for a positive
        // contribution. The later steps apply the same test before they ask for a fund VAT code.
        const bool cassa = Documento.ImportoContributoCassa > 0;
        PanelDatiCassaPrev->setVisible(cassa);
        GroupCodIvaCassa->setVisible(cassa);
    } else {
        // With the tabs not answering clicks, disabling this one button is enough to keep an
        // unread document on the first page.
        ButtonAvanti1->setEnabled(false);
        GroupNuovoFornitore->hide();
        PanelDatiCassaPrev->hide();
    }
    // Done last, after the default size set at the top, so that the user's stored position is
    // applied over it.
    CaricaPosizioneForm(this, ctx->NumUtente, kSituazioneFinestra, dm_->CodiceProgetto, ctx->IBDatabase1);
}

TImportFtXMLForm::~TImportFtXMLForm() = default;

bool TImportFtXMLForm::eventFilter(QObject* o, QEvent* e)
{
    // A tab click never changes page: only the pages' own "Avanti".
    if (o == PageControl1->tabBar()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: case QEvent::KeyPress:
            // Returning true stops the event before the tab bar sees it, which covers the mouse,
            // the wheel and the keys. mostraPagina is not affected, since it changes the page by
            // index and not through an event. Other events, such as painting, go on to the base
            // class.
            return true;
        default:
            break;
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

// Pages are numbered from 0 in the order of the addTab calls: supplier, VAT codes, articles,
// payment, summary. Inserting a page shifts the numbers that the "Avanti" handlers pass here.
void TImportFtXMLForm::mostraPagina(int pagina) { PageControl1->setCurrentIndex(pagina); }

void TImportFtXMLForm::log(const QStringList& righe)
{
    // One append: a paragraph per line, laid out once.
    if (!righe.isEmpty()) MemoCodiciIVA->appendPlainText(righe.join(QLatin1Char('\n')));
}

// Decides whether a file with fields longer than the format allows may be imported. No such field
// gives true without a question; a document number that is too long gives false; other excesses
// are left to the user. The constructor stores the answer in letto_, so false opens an empty
// wizard.
bool TImportFtXMLForm::LunghezzeAccettate()
{
    const QStringList oltre = Documento.CampiOltreTracciato();
    if (oltre.isEmpty()) return true;
    const QString elenco = QStringLiteral("Il file non rispetta le lunghezze del tracciato della fattura elettronica:\n- ") +
                           oltre.join(QStringLiteral("\n- "));
    // The number gets no question because it identifies the document: NumeroDocumentoImportato
    // keeps just its last characters, and two long numbers with the same ending would be stored as
    // one and the same.
    if (Documento.Numero.size() > TFTE_Documento::LunghezzaNumeroFTE) {
        Errore(elenco + QStringLiteral("\n\nIl numero del documento supera i %1 caratteri: registrato accorciato si "
                                       "confonderebbe con quello di un'altra fattura. La fattura non può essere acquisita: "
                                       "chiedere al fornitore un file corretto.")
                            .arg(TFTE_Documento::LunghezzaNumeroFTE));
        return false;
    }
    // The whole list is shown so the user can judge it, and No is the default answer, so pressing
    // Enter by habit does not accept the file.
    return Conferma(elenco + QStringLiteral("\n\nAcquisire comunque la fattura?"), TPredefinito::No);
}

// Compares the buyer named in the file with the current company, which is the buyer of an invoice
// it receives. The company's data come from the parameters it uses as a seller, hence their
// "Cedente" names. Each difference gives a message and none stops the import, even those worded as
// errors.
void TImportFtXMLForm::controlliIdentita()
{
    auto messaggio = [](const QString& t) { plat::messageDlg(t, plat::MsgType::Information, plat::mbOK); };
    auto tx = [this](const char* n) { return dm_->ValoreTabX(QString::fromLatin1(n), false); };
    const TFTE_Cessionario& c = Documento.Cessionario;
    const QString pi = tx("FTE_PICedente"), cf = tx("FTE_CFCedente");
    // The VAT number comes first. The tax code is compared in two cases: here, when the VAT
    // numbers already differ, and below, when the file gives no VAT number. A buyer whose VAT
    // number matches gets no message about the tax code.
    if (!c.IdCodice.isEmpty() && PulisciCodice(c.IdCodice) != PulisciCodice(pi)) {
        messaggio(QStringLiteral("ERRORE: Si sta cercando di acquisire una fattura dove il COMMITTENTE non è la ditta corrente (campo PI)."));
        if (!c.CodiceFiscale.isEmpty() && PulisciCodice(c.CodiceFiscale) != PulisciCodice(cf))
            messaggio(QStringLiteral("SEGNALAZIONE: il dato codice fiscale indicato nella fattura elettronica differisce da quello della ditta corrente."));
    }
    if (c.IdCodice.isEmpty() && !c.CodiceFiscale.isEmpty() && PulisciCodice(c.CodiceFiscale) != PulisciCodice(cf))
        messaggio(QStringLiteral("ERRORE: il dato codice fiscale indicato nella fattura elettronica differisce da quello della ditta corrente."));
    const QString ind = tx("FTE_IndirizzoCedente"), civ = tx("FTE_CivicoCedente");
    const QString indCiv = ind + QStringLiteral(", ") + civ;
    const QString buyerCiv = c.Indirizzo + QStringLiteral(", ") + c.NumeroCivico;
    // A file may keep the street number in its own field or write it after the street, and so may
    // the company's parameters, so the four combinations are tried. With the parameters "Via Roma"
    // and "10" and the file's address "VIA ROMA 10", the second comparison holds: both sides
    // become "VIAROMA10".
    const bool indirizzoUguale = PulisciCodice(ind) == PulisciCodice(c.Indirizzo) ||
                                 PulisciCodice(indCiv) == PulisciCodice(c.Indirizzo) ||
                                 PulisciCodice(indCiv) == PulisciCodice(buyerCiv) ||
                                 PulisciCodice(ind) == PulisciCodice(buyerCiv);
    if (!indirizzoUguale)
        messaggio(QStringLiteral("SEGNALAZIONE: il dato indirizzo indicato nella fattura elettronica differisce da quello della ditta corrente."));
    const struct {
        QString fattura;
        const char* parametro;
        const char* nome;
    } altri[] = {{c.Comune, "FTE_CittaCedente", "città"},
                 {c.Provincia, "FTE_ProvinciaCedente", "provincia"},
                 {c.CAP, "FTE_CapCedente", "cap"},
                 {c.Nazione, "FTE_NazioneCedente", "nazione"}};
    // Each of the four fields is compared and reported by itself, so a file with another town and
    // another postcode gives two messages. `nome` goes through fromUtf8 because "città" is not
    // plain ASCII.
    for (const auto& a : altri)
        if (PulisciCodice(a.fattura) != PulisciCodice(tx(a.parametro)))
            messaggio(QStringLiteral("SEGNALAZIONE: il dato ") + QString::fromUtf8(a.nome) +
                      QStringLiteral(" indicato nella fattura elettronica differisce da quello della ditta corrente."));
}

// Fills the list with the document types of the import line and selects the one that fits the
// file's TD code. The empty first entry and an unset selection both give an empty text, which
// ButtonAvanti1Click refuses, so without a proposal the user has to choose.
void TImportFtXMLForm::proponiTipoDocumento()
{
    ComboBoxTipoDocVelmora->clear();
    ComboBoxTipoDocVelmora->addItem(QString());
    const QString linea = dm_->ValoreTabX(QStringLiteral("FTE_LineaImport"), false);
    const QString td = TestoTipoDocumento(Documento.TipoDocumento);
    const QString tipoImport = dm_->ValoreTabX(QStringLiteral("FTE_TipoDocImport"), false);
    static const QStringList perCodice{
        QStringLiteral("TD02"), QStringLiteral("TD03"), QStringLiteral("TD05"), QStringLiteral("TD06"), QStringLiteral("TD16"),
        QStringLiteral("TD17"), QStringLiteral("TD18"), QStringLiteral("TD19"), QStringLiteral("TD20"), QStringLiteral("TD21"),
        QStringLiteral("TD22"), QStringLiteral("TD23"), QStringLiteral("TD24"), QStringLiteral("TD25"), QStringLiteral("TD26"),
        QStringLiteral("TD27")};
    QString proposta;
    TransazioneLettura tr(&dm_->Contesto()->IBDatabase1);
    plat::Statement s(&dm_->Contesto()->IBDatabase1, tr.get());
    ImpostaIstruzione(s, QStringLiteral("SELECT TIPODOCUMENTO, FATTURANOTACREDITO FROM TIPIDOC WHERE LINEA = :L ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("L"), linea}});
    s.execQuery();
    while (!s.eof()) {
        const QString tipo = TestoCampo(s, "TIPODOCUMENTO");
        const QString fnc = TestoCampo(s, "FATTURANOTACREDITO");
        ComboBoxTipoDocVelmora->addItem(tipo);
        // The first fitting type wins, in the order of TIPODOCUMENTO, while the loop goes on to
        // fill the list. TD01 takes the type set in "FTE_TipoDocImport", provided the line has a
        // type marked F; TD04 takes the first type marked N; the codes in perCodice take a type
        // marked with the code itself. For TD24, a type marked "F" is passed over and one marked
        // "TD24" is proposed.
        if (proposta.isEmpty()) {
            if (td == QLatin1String("TD01") && fnc == QLatin1String("F")) proposta = tipoImport;
            else if (td == QLatin1String("TD04") && fnc == QLatin1String("N")) proposta = tipo;
            else if (perCodice.contains(td) && fnc == td) proposta = tipo;
        }
        s.next();
    }
    // An index of -1 clears the selection. It results from an empty proposal and also from one
    // that is not among the types of the line.
    const int i = proposta.isEmpty() ? -1 : ComboBoxTipoDocVelmora->findText(proposta);
    ComboBoxTipoDocVelmora->setCurrentIndex(i);
    if (proposta.isEmpty())
        plat::messageDlg(QStringLiteral("ERRORE: TROVATO TIPO DOCUMENTO PER IL QUALE NON SONO STATE FATTE CODIFICHE APPROPRIATE NEL PROGRAMMA"),
                         plat::MsgType::Information, plat::mbOK);
}

// Shows the supplier's data from the file and looks up the matching suppliers in FORNITO. It runs
// at the opening and again after a supplier is created, edited or given a code, and each run
// refills the fields from the file, so corrections typed there are replaced.
void TImportFtXMLForm::CaricaFornitore()
{
    const TFTE_Cedente& c = Documento.Cedente;
    MemoRagSoc->setText((c.Denominazione.isEmpty() ? c.Cognome + QLatin1Char(' ') + c.Nome : c.Denominazione).left(64));
    EditPi->setText(c.IdCodice.left(11));
    EditCf->setText(c.CodiceFiscale.left(16));
    EditIndirizzo->setText(c.Indirizzo.left(64));
    EditCap->setText(c.CAP.left(10));
    EditCitta->setText(c.Comune.left(64));
    EditProvincia->setText(c.Provincia.left(2));
    EditCodicePaese->setText(c.Nazione.left(4));

    // One key, the supplier's code in the file, is compared with the Italian VAT number, the tax
    // code and the foreign VAT number. The full value is used here, not the 11 characters shown in
    // EditPi, so a longer foreign code can still match.
    const QString chiave = c.IdCodice;
    plat::Database& db = dm_->Contesto()->IBDatabase1;
    DBGridFornitori->setRowCount(0);
    {
        // The statement is declared after the transaction it runs in, so at the end of the block
        // it is destroyed first. Keep this order.
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT CODICE, RAGSOC, PI, CF, PIESTERA FROM FORNITO WHERE (PI = :K OR CF = :K OR "
                                         "PIESTERA = :K) AND COALESCE(BLOCCO, 0) <> 1 ORDER BY CODICE"),
                          {{QStringLiteral("K"), chiave}});
        s.execQuery();
        while (!s.eof()) {
            const int r = DBGridFornitori->rowCount();
            DBGridFornitori->insertRow(r);
            int col = 0;
            for (const char* n : {"CODICE", "RAGSOC", "PI", "CF", "PIESTERA"})
                DBGridFornitori->setItem(r, col++, new QTableWidgetItem(TestoCampo(s, n)));
            s.next();
        }
    }
    // The grid leaves blocked suppliers out, so an empty grid does not tell an unknown supplier
    // from a blocked one. This second count, without the filter, makes the difference.
    qint64 bloccati = 0, tutti = 0;
    LeggiRiga(db,
              QStringLiteral("SELECT SUM(IIF(COALESCE(BLOCCO, 0) = 1, 1, 0)) AS B, COUNT(*) AS T FROM FORNITO "
                             "WHERE PI = :K OR CF = :K OR PIESTERA = :K"),
              {{QStringLiteral("K"), chiave}}, [&](const plat::Statement& s) {
                  bloccati = TestoCampo(s, "B").toLongLong();
                  tutti = TestoCampo(s, "T").toLongLong();
              });
    // The warning appears when the matches are blocked without exception: 3 found and 3 blocked
    // shows it, while 3 found and 2 blocked does not, as the third is in the grid. `tutti > 0` is
    // needed because with no match both counts are 0 and would be equal.
    LabelFornitoreBloccato->setVisible(tutti > 0 && bloccati == tutti);
    if (!chiave.isEmpty() && tutti > 0 && bloccati == tutti)
        plat::messageDlg(QStringLiteral("ATTENZIONE: IL FORNITORE È PRESENTE IN ANAGRAFICA MA BLOCCATO"),
                         plat::MsgType::Information, plat::mbOK);
    // With no supplier in the grid there is nobody to import for, so the creation box appears and
    // "Avanti" is disabled. Creating a supplier calls this method again, which reverses both once
    // the new one is found.
    const bool trovato = DBGridFornitori->rowCount() > 0;
    GroupNuovoFornitore->setVisible(!trovato);
    ButtonAvanti1->setEnabled(trovato);
    if (trovato) DBGridFornitori->setCurrentCell(0, 0);
    // Called directly as well as through the grid's signal: with an empty grid no row is selected,
    // and the panel and the stored codes of an earlier supplier must still be cleared.
    mostraFornitoreSelezionato();
}

// The code in the grid's current row, or an empty string when there is none; callers test for the
// empty string before they write. Column 0 holds CODICE because CaricaFornitore fills the columns
// in that order.
QString TImportFtXMLForm::FornitoreSelezionato() const
{
    const int r = DBGridFornitori->currentRow();
    if (r < 0 || r >= DBGridFornitori->rowCount()) return {};
    return DBGridFornitori->item(r, 0)->text();
}

// Loads the selected supplier's usual account, VAT code, payment and priority VAT codes into
// members that the later steps read. They are cleared first, so that without a selection, or when
// the row is no longer in the table, nothing of the previous supplier is left.
void TImportFtXMLForm::mostraFornitoreSelezionato()
{
    contropartitaFor_.clear();
    codIvaFor_.clear();
    pagamentoFor_.clear();
    prioritari_.clear();
    QString ragsoc;
    const QString codice = FornitoreSelezionato();
    if (!codice.isEmpty())
        LeggiRiga(dm_->Contesto()->IBDatabase1,
                  QStringLiteral("SELECT RAGSOC, CONTROPARTITAABITUALE, CODIVAABITUALE, CODICEPAGAMENTO, CODICIIVAPRIORITARI "
                                 "FROM FORNITO WHERE CODICE = :C"),
                  {{QStringLiteral("C"), codice}}, [&](const plat::Statement& s) {
                      ragsoc = TestoCampo(s, "RAGSOC");
                      contropartitaFor_ = TestoCampo(s, "CONTROPARTITAABITUALE");
                      codIvaFor_ = TestoCampo(s, "CODIVAABITUALE");
                      pagamentoFor_ = TestoCampo(s, "CODICEPAGAMENTO");
                      prioritari_ = TestoCampo(s, "CODICIIVAPRIORITARI");
                  });
    DBEditRagSoc->setText(ragsoc);
    DBEditContropartita->setText(contropartitaFor_);
    DBEditCodIva->setText(codIvaFor_);
    DBEditPagamento->setText(pagamentoFor_);
    // The buttons at once, the descriptions once the selection pauses.
    ButtonAssegnaContropartita->setEnabled(contropartitaFor_.isEmpty());
    ButtonAssegnaPagamento->setEnabled(pagamentoFor_.isEmpty());
    bool ivaTrovata = false;
    // What counts here is whether the code exists in CODIVA, not its description. A supplier whose
    // stored code is no longer in the table is treated like one with no code: the button is
    // enabled, the warning shown, and the user has to assign another before going on.
    if (!codIvaFor_.isEmpty()) descrizioneCodIva(codIvaFor_, &ivaTrovata);
    ButtonAssegnaCodIva->setEnabled(!ivaTrovata);
    LabelSenzaCodIva->setVisible(!codice.isEmpty() && !ivaTrovata);
    timerFor_.start();
}

void TImportFtXMLForm::aggiornaDescrizioniFornitore()
{
    StaticContropartitaFor->setText(decodificaConto(contropartitaFor_));
    StaticCodIvaFor->setText(descrizioneCodIva(codIvaFor_));
    StaticPagamentoFor->setText(descrizionePagamento(pagamentoFor_));
}

QString TImportFtXMLForm::decodificaConto(const QString& codice)
{
    if (codice.isEmpty()) return {};
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    // The hook number is read only when the module is there, since `az` may be null. The same
    // test, with its own hook number, chooses between the module's routine and the program's own
    // tables or search in descrizionePagamento, ricercaPagamento and ricercaConto.
    if (UsaHookContabile(dm_->Contesto(), az, az ? az->NumDecodificaConti : 0)) return az->DecodificaDescrizionePContiEst(codice);
    QString d;
    LeggiRiga(dm_->Contesto()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :C"),
              {{QStringLiteral("C"), codice}}, [&](const plat::Statement& s) { d = TestoCampo(s, "DESCRIZIONE"); });
    return d;
}

QString TImportFtXMLForm::descrizionePagamento(const QString& codice)
{
    if (codice.isEmpty()) return {};
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    if (UsaHookContabile(dm_->Contesto(), az, az ? az->NumDecodificaPagamenti : 0))
        return az->DecodificaDescrizionePagamentEst(codice);
    // In the program's own table the payment code is a number, so a text such as "30A" gives an
    // empty description without a query. The hook above gets the code as typed.
    bool ok = false;
    const qint64 n = codice.toLongLong(&ok);
    if (!ok) return {};
    QString d;
    LeggiRiga(dm_->Contesto()->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :C"),
              {{QStringLiteral("C"), n}}, [&](const plat::Statement& s) { d = TestoCampo(s, "DESCRIZIONE"); });
    return d;
}

// Gives the short description and, through `trovato`, whether the code has a row. The two are kept
// apart because an existing code may have an empty description. `trovato` is set to false at the
// start, so it is valid on the early return for a non-numeric code too.
QString TImportFtXMLForm::descrizioneCodIva(const QString& codice, bool* trovato)
{
    if (trovato) *trovato = false;
    bool ok = false;
    const qint64 n = codice.trimmed().toLongLong(&ok);
    if (!ok) return {};
    QString d;
    const bool c = LeggiRiga(dm_->Contesto()->IBDatabase1,
                             QStringLiteral("SELECT DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :C"),
                             {{QStringLiteral("C"), n}}, [&](const plat::Statement& s) { d = TestoCampo(s, "DESCRIZIONERIDOTTA"); });
    if (trovato) *trovato = c;
    return d;
}

QString TImportFtXMLForm::ricercaCodIva(const QString& inizio)
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CODIVA"), 201, 6, 7,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota")},
                    {QStringLiteral("DESCRIZIONERIDOTTA"), QStringLiteral("Descr. Ridotta")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Estesa")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), inizio);
    QString risposta;
    // A search that ends without a choice returns an empty string. ButtonAssegnaCodIvaClick
    // converts the answer to a number, so an empty one writes nothing.
    if (!EseguiRicerca(r, dm_->Contesto()->GetNumUser(), risposta)) return {};
    return risposta;
}

QString TImportFtXMLForm::ricercaPagamento(const QString& inizio)
{
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    if (UsaHookContabile(dm_->Contesto(), az, az ? az->NumRicercaPagamenti : 0)) return az->RicercaPagamentEst(inizio);
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PAGAMENT"), 201, 26, 27,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), inizio);
    QString risposta;
    if (!EseguiRicerca(r, dm_->Contesto()->GetNumUser(), risposta)) return {};
    return risposta;
}

QString TImportFtXMLForm::ricercaConto(const QString& inizio)
{
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    if (UsaHookContabile(dm_->Contesto(), az, az ? az->NumRicercaConti : 0)) return az->RicercaPContiEst(inizio);
    const TApriModuloContabile& apri = ApriModuloContabile();
    // The built-in search of accounts belongs to the accounting module, which may not be
    // registered. The user is then told so, and the empty answer makes the callers leave the
    // account as it is.
    if (!apri) {
        Avviso(TestoContabilitaNonDisponibile());
        return {};
    }
    QString codice;
    apri(dm_->SlotContesto)->RicercaSottoConto(this, inizio, codice);
    return codice;
}

// Writes one column of the selected supplier and reloads the grid, so that the buttons and
// warnings follow the new value. The column name is joined into the SQL text because a name cannot
// be a parameter; it must remain a constant from the code, as in the three callers, while the
// value travels as a parameter.
bool TImportFtXMLForm::aggiornaFornitore(const QString& colonna, const QVariant& valore)
{
    const QString codice = FornitoreSelezionato();
    TTabXForm* ctx = dm_->Contesto();
    try {
        plat::Transaction& tr = ctx->IBTransaction1;
        // This is the context's main transaction, the one ImportFTE writes on too. The commit
        // below takes in whatever is already pending on it, and the retaining form keeps the
        // transaction open for later use. The assignment is thus final even if the wizard is
        // cancelled afterwards.
        tr.startIfNeeded();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        ImpostaIstruzione(s, QStringLiteral("UPDATE FORNITO SET ") + colonna + QStringLiteral(" = :V WHERE CODICE = :C"),
                          {{QStringLiteral("V"), valore}, {QStringLiteral("C"), codice}});
        s.execQuery();
        s.close();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // The rollback has its own handler because it may fail too, for instance on a lost
        // connection, and the error worth showing is the one from the update.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(QStringLiteral("Errore interno durante il salvataggio delle modifiche:\r") + testoEccezione(e));
        return false;
    }
    // CaricaFornitore goes back to the first row, so the row is noted before and restored after.
    // The list is sorted by CODICE, which this update does not change, so the same position
    // normally holds the same supplier.
    const int riga = DBGridFornitori->currentRow();
    CaricaFornitore();
    if (riga >= 0 && riga < DBGridFornitori->rowCount()) DBGridFornitori->setCurrentCell(riga, 0);
    return true;
}

void TImportFtXMLForm::ButtonAssegnaCodIvaClick()
{
    if (FornitoreSelezionato().isEmpty()) return Avviso(QStringLiteral("Nessun fornitore selezionato"));
    const QString c = ricercaCodIva(EditCodIvaAbituale->text());
    bool ok = false;
    const qint64 n = c.toLongLong(&ok);
    // `ok` is false for an empty or non-numeric answer, so a search closed without a choice leaves
    // the supplier's code alone.
    if (ok) aggiornaFornitore(QStringLiteral("CODIVAABITUALE"), n);
}

void TImportFtXMLForm::ButtonAssegnaPagamentoClick()
{
    if (FornitoreSelezionato().isEmpty()) return Avviso(QStringLiteral("Nessun fornitore selezionato"));
    const QString c = ricercaPagamento(pagamentoFor_);
    bool ok = false;
    const qint64 n = c.toLongLong(&ok);
    if (ok) aggiornaFornitore(QStringLiteral("CODICEPAGAMENTO"), n);
}

void TImportFtXMLForm::ButtonAssegnaContropartitaClick()
{
    if (FornitoreSelezionato().isEmpty()) return Avviso(QStringLiteral("Nessun fornitore selezionato"));
    const QString c = ricercaConto(contropartitaFor_);
    // Cut to 11 characters, the same length that the account field of the new supplier accepts.
    if (!c.isEmpty()) aggiornaFornitore(QStringLiteral("CONTROPARTITAABITUALE"), c.left(11));
}

void TImportFtXMLForm::ButtonEditaFornitoreClick()
{
    const QString codice = FornitoreSelezionato();
    if (codice.isEmpty()) return Avviso(QStringLiteral("Nessun fornitore selezionato"));
    TFornitoForm f(this, dm_->SlotContesto);
    f.AbilitaRitorno(true);
    if (!f.SettaPerEditazione(codice)) return Avviso(QStringLiteral("Attenzione: codice fornitore inesistente"));
    if (f.showModal() != plat::mrOk) return;
    CaricaFornitore();
    // The supplier is looked for by code and not by row, since the editing may have changed which
    // suppliers match the file. If this one no longer matches or is now blocked, the selection
    // made by CaricaFornitore stays.
    for (int r = 0; r < DBGridFornitori->rowCount(); ++r)
        if (DBGridFornitori->item(r, 0)->text() == codice) DBGridFornitori->setCurrentCell(r, 0);
}

void TImportFtXMLForm::ButtonAnteprimaFEClick()
{
    TTabXForm* ctx = dm_->Contesto();
    try {
        TFTE_AnteprimaFileBlueNext a;
        a.NomeUtente = ctx->ValoreTabX(QStringLiteral("FTE_NomeUtente"), true);
        a.Password = ctx->ValoreTabX(QStringLiteral("FTE_Password"), true);
        a.CartellaClient = QCoreApplication::applicationDirPath() + QStringLiteral("/BlueNext/");
        a.CartellaTemporanea = ctx->CaricaParametro(QStringLiteral("Directory tabelle temporanee"));
        // The preview gets the file's path and not the loaded Documento, so the body chosen at the
        // opening is not passed on to it.
        a.Mostra(nomeFile_);
    } catch (const std::exception& e) {
        Errore(testoEccezione(e));
    }
}

// Collects the data from the screen and not from Documento, so the user's corrections are used.
// CaricaFornitore then searches again with the file's own code: the new supplier appears, and
// "Avanti" becomes available, when one of its three identifiers equals that code.
void TImportFtXMLForm::ButtonCreaFornitoreClick()
{
    TDatiNuovoFornitore d;
    d.RagioneSociale = MemoRagSoc->text();
    d.CodiceFiscale = EditCf->text();
    d.PartitaIVA = EditPi->text();
    d.Provincia = EditProvincia->text();
    d.CAP = EditCap->text();
    d.Citta = EditCitta->text();
    d.Indirizzo = EditIndirizzo->text();
    d.CodicePaese = EditCodicePaese->text();
    d.ContropartitaAbituale = EditControPartitaAbituale->text();
    d.CodIvaAbituale = EditCodIvaAbituale->text();
    d.PagamentoAbituale = EditPagamentoAbituale->text();
    QString codice;
    if (CreaFornitoreDaFattura(*dm_, d, this, codice)) CaricaFornitore();
}

// Leaves the first page once there is a document type and a supplier with a valid VAT code. It
// fixes the supplier for the rest of the wizard, tells the user about earlier imports of the same
// document and starts the VAT recognition.
void TImportFtXMLForm::ButtonAvanti1Click()
{
    if (ComboBoxTipoDocVelmora->currentText().isEmpty()) return Avviso(QStringLiteral("Selezionare un tipo documento valido"));
    if (ButtonAssegnaCodIva->isEnabled())
        return Avviso(QStringLiteral("Errore: bisogna assegnare un codice iva abituale al fornitore"));
    // From here on the later pages read these two members and not the grid. The conversion to a
    // number is sound because the check above has already found the code in CODIVA.
    fornitore_ = FornitoreSelezionato();
    codIvaAbituale_ = codIvaFor_.toInt();
    // Already imported: the number compared as the import stores it.
    const QString linea = dm_->ValoreTabX(QStringLiteral("FTE_LineaImport"), false);
    // The number must be shortened just as the import shortens it, or an earlier import would not
    // be found. For "SEZA/FATT/00123", 15 characters, "ModoContabScad" at "1" keeps it whole,
    // while another value keeps the last 12: "A/FATT/00123".
    const QString numero = ApiceAcuto(
        NumeroDocumentoImportato(Documento.Numero, dm_->ValoreTabX(QStringLiteral("ModoContabScad"), false)));
    // A document already imported is reported but may be imported again. The count is kept for
    // ImportFTE, which counts again while it holds the supplier: if the user was told of 1 and
    // there are now 2, someone else has imported it meanwhile and nothing is written.
    acquisitiVisti_ = DocumentiAcquisiti(dm_->Contesto()->IBDatabase1, linea, fornitore_, Documento.Data, numero);
    if (acquisitiVisti_ > 0) plat::messageDlg(QStringLiteral("Documento già acquisito"), plat::MsgType::Information, plat::mbOK);
    MemoCodiciIVA->clear();
    mostraPagina(1);
    AvviaRiconoscimento();
}

// First attempt at giving each line a VAT code, starting from the supplier's usual code and its
// priority codes. The log opens with the data of the usual code, so the user can see what the
// lines were compared with.
void TImportFtXMLForm::AvviaRiconoscimento()
{
    QString aliquota, descrizione, classe;
    LeggiRiga(dm_->Contesto()->IBDatabase1,
              QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017 FROM CODIVA WHERE CODICE = :C"),
              {{QStringLiteral("C"), codIvaAbituale_}}, [&](const plat::Statement& s) {
                  const plat::Value a = s.fieldByName(QStringLiteral("ALIQUOTA"));
                  // A rate that is null stays an empty text, so that the log does not show it as a
                  // rate of 0.
                  aliquota = a.isNull() ? QString() : numeroTesto(a.asFloat());
                  descrizione = TestoCampo(s, "DESCRIZIONERIDOTTA");
                  classe = TestoCampo(s, "CLASSSP2017");
              });
    log({QStringLiteral("Codice iva abituale fornitore - codice ") + QString::number(codIvaAbituale_) +
         QStringLiteral(" - aliquota: ") + aliquota + QStringLiteral(" - esenzione: ") + descrizione +
         QStringLiteral(" - classificazione: ") + classe});
    QStringList righe;
    const bool n6 = dm_->ValoreTabX(QStringLiteral("FTE_DisabilitaVerIVAN6"), false) == QLatin1String("1");
    const bool tutte = RiconoscimentoCodiciIVA(dm_->Contesto()->IBDatabase1, Documento, codIvaAbituale_,
                                               CodiciIVAPrioritari(prioritari_), n6, righe);
    log(righe);
    // "Avanti" is enabled when the recognition reports success. Otherwise the user has to repeat
    // it with another code, and ButtonRipetiRiconoscimentoClick sets the button again from the new
    // result.
    ButtonAvanti2->setEnabled(tutte);
    righe.clear();
    if (Documento.ImportoContributoCassa > 0) {
        // If the fund's code is recognised, the box for entering it by hand is not needed and is
        // hidden. If not, the box stays, and ButtonAvanti2Click refuses to go on until Documento
        // has a code for the fund.
        if (RiconoscimentoCodiceIVACassa(Documento, righe)) GroupCodIvaCassa->hide();
        else GroupCodIvaCassa->show();
        log(righe);
    }
}

void TImportFtXMLForm::ButtonRipetiRiconoscimentoClick()
{
    bool ok = false;
    const int codice = EditCodIvaAlternativo->text().trimmed().toInt(&ok);
    if (!ok) return Avviso(QStringLiteral("Inserire un codice iva valido"));
    QStringList righe;
    const bool n6 = dm_->ValoreTabX(QStringLiteral("FTE_DisabilitaVerIVAN6"), false) == QLatin1String("1");
    // The alternative code takes the place of the supplier's usual code and is also the single
    // priority code, so the supplier's own priority list has no part in this attempt.
    const bool tutte = RiconoscimentoCodiciIVA(dm_->Contesto()->IBDatabase1, Documento, codice, {codice}, n6, righe);
    log(righe);
    ButtonAvanti2->setEnabled(tutte);
}

void TImportFtXMLForm::ButtonRiconosciCassaClick()
{
    bool ok = false;
    const int codice = EditCodIvaCassaPrev->text().trimmed().toInt(&ok);
    if (!ok) return Avviso(QStringLiteral("Inserire un codice iva valido"));
    QStringList righe;
    // The result is not used to enable anything here: ButtonAvanti2Click reads the code left in
    // Documento when the user goes on.
    RiconosciCodiceIVACassa(dm_->Contesto()->IBDatabase1, Documento, codice, righe);
    log(righe);
}

QString TImportFtXMLForm::propostaCodiceIVA()
{
    TPropostaCodiciIVAFEForm f(this, dm_, Documento);
    if (f.showModal() != plat::mrOk) return {};
    return f.CodiceIVAScelto;
}

void TImportFtXMLForm::ButtonCodIvaAlternativoClick()
{
    const QString c = propostaCodiceIVA();
    // A proposal closed without Ok returns an empty text, and the code already in the field is
    // kept. ButtonCodIvaCassaClick follows the same rule.
    if (!c.isEmpty()) EditCodIvaAlternativo->setText(c);
}

void TImportFtXMLForm::ButtonCodIvaCassaClick()
{
    const QString c = propostaCodiceIVA();
    if (!c.isEmpty()) EditCodIvaCassaPrev->setText(c);
}

void TImportFtXMLForm::ButtonAvanti2Click()
{
    // A fund contribution becomes an invoice row of its own and needs a VAT code, where 0 or less
    // means none yet. The refusal is written to the log on this page instead of opening a box.
    if (Documento.CodiceIVACassa <= 0 && Documento.ImportoContributoCassa > 0) {
        log({QStringLiteral("Cassa previdenziale Tipo iva mancante")});
        return;
    }
    CaricaRiconoscimentoArticoli();
    mostraPagina(2);
}

// Shows for each invoice line how many articles in ANAMAG carry its code, regardless of upper or
// lower case. The grid is for information: ButtonAvanti3Click goes on whatever the counts are.
void TImportFtXMLForm::CaricaRiconoscimentoArticoli()
{
    StringGridArticoli->setRowCount(Documento.NumeroRighe());
    // One statement: the upper-cased codes of the lines present among the articles.
    QStringList codici;
    for (int i = 0; i < Documento.NumeroRighe(); ++i)
        if (!Documento.Riga(i).CodiceValore.isEmpty()) codici << Documento.Riga(i).CodiceValore.toUpper();
    // A code repeated on many lines is asked for once; the count is then given to each of its
    // lines through the hash.
    codici.removeDuplicates();
    QHash<QString, qint64> presenti;
    plat::Database& db = dm_->Contesto()->IBDatabase1;
    // The codes go in groups of 500 so that no IN list grows with the invoice. With 1200 different
    // codes there are three queries, of 500, 500 and 200. The parameters are numbered by position
    // in the whole list, so the second group starts at :C500.
    for (int inizio = 0; inizio < codici.size(); inizio += 500) {
        QStringList segnaposti;
        ParametriSql p;
        for (int k = inizio; k < std::min<int>(codici.size(), inizio + 500); ++k) {
            segnaposti << QStringLiteral(":C%1").arg(k);
            p.emplace_back(QStringLiteral("C%1").arg(k), codici[k]);
        }
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT UPPER(CODICE) AS C, COUNT(*) AS N FROM ANAMAG WHERE UPPER(CODICE) IN (%1) "
                                         "GROUP BY UPPER(CODICE)")
                              .arg(segnaposti.join(QStringLiteral(", "))),
                          p);
        s.execQuery();
        while (!s.eof()) {
            presenti[TestoCampo(s, "C")] = TestoCampo(s, "N").toLongLong();
            s.next();
        }
    }
    for (int i = 0; i < Documento.NumeroRighe(); ++i) {
        const TFTE_Riga& r = Documento.Riga(i);
        StringGridArticoli->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        StringGridArticoli->setItem(i, 1, new QTableWidgetItem(r.CodiceValore));
        StringGridArticoli->setItem(i, 2, new QTableWidgetItem(r.Descrizione));
        // value() gives 0 for a key not in the hash, so a line without a code and a line whose
        // code is unknown both show 0.
        StringGridArticoli->setItem(i, 3, new QTableWidgetItem(QString::number(presenti.value(r.CodiceValore.toUpper()))));
    }
}

void TImportFtXMLForm::ButtonAvanti3Click()
{
    mostraPagina(3);
    CaricaRiconoscimentoRiepilogo();
}

// Sets the invoice's instalments beside those the supplier's usual payment would produce, and
// decides how page 4 goes on: stop, accept, or let the user choose. It leaves both lists in
// members for ButtonAvanti4Click and puts a first choice in Documento.Scadenze.
void TImportFtXMLForm::CaricaRiconoscimentoRiepilogo()
{
    MemoScadenze->clear();
    MemoScadenzeVelmora->clear();
    // The payment method shown, and compared with the supplier's further down, is that of the
    // first payment in the file; the others add just their date and amount to the list.
    if (Documento.NumeroPagamenti() > 0)
        EditModalitaPagamento->setText(TestoModalitaPagamento(Documento.Pagamento(0).ModalitaPagamento));
    for (int i = 0; i < Documento.NumeroPagamenti(); ++i) {
        const TFTE_RiepilogoPagamenti p = Documento.Pagamento(i);
        MemoScadenze->appendPlainText(testoScadenza(p.DataScadenzaPagamento, p.ImportoPagamento));
    }
    QString codice, descrizione;
    modalitaFornitore_.clear();
    // The left join still returns the supplier when it has no payment or its payment is not in
    // PAGAMENT; the description and the method are then empty.
    LeggiRiga(dm_->Contesto()->IBDatabase1,
              QStringLiteral("SELECT F.CODICEPAGAMENTO, P.DESCRIZIONE, P.MODALITAPAGAMENTO FROM FORNITO F LEFT JOIN "
                             "PAGAMENT P ON (F.CODICEPAGAMENTO = P.CODICE) WHERE F.CODICE = :C"),
              {{QStringLiteral("C"), fornitore_}}, [&](const plat::Statement& s) {
                  codice = TestoCampo(s, "CODICEPAGAMENTO");
                  descrizione = TestoCampo(s, "DESCRIZIONE");
                  modalitaFornitore_ = TestoCampo(s, "MODALITAPAGAMENTO");
              });
    EditCodicePagamentoFor->setText(codice);
    EditDescrizionePagamentoFor->setText(descrizione);
    EditModalitaPagamentoFor->setText(modalitaFornitore_);
    scadenzeFornitore_.clear();
    if (!codice.isEmpty()) {
        double totale = Documento.ImportoTotaleDocumento;
        // The withholding is not paid to the supplier, so it must not be spread over the
        // instalments. A total of 1220 with 200 withheld leaves 1020 to divide.
        if (Documento.ImportoRitenuta != 0) totale -= Documento.ImportoRitenuta;
        try {
            TDataModuleScadPagF scad(dm_->SlotContesto);
            scad.CalcolaScadenzeLight(codice.toInt(), scadenzeFornitore_, Documento.Data, totale, 0);
        } catch (const std::exception& e) {
            // A failed computation counts as no supplier instalments. The list is cleared because
            // it may have been partly filled, and the comparison below then works on an empty one.
            scadenzeFornitore_.clear();
            Avviso(testoEccezione(e));
        }
    }
    for (const TScadenza& s : scadenzeFornitore_) MemoScadenzeVelmora->appendPlainText(testoScadenza(s.DATASCADENZA, s.IMPORTORATA));

    // Amounts to the cent, dates as dates: a rounding of the computation
    // never tells two equal instalments apart.
    bool diverse = Documento.NumeroPagamenti() != scadenzeFornitore_.size();
    // A different number of instalments is already a difference, and the loop is then skipped.
    // This also keeps the index valid for both lists.
    for (int i = 0; !diverse && i < Documento.NumeroPagamenti(); ++i) {
        const TFTE_RiepilogoPagamenti p = Documento.Pagamento(i);
        const TScadenza& s = scadenzeFornitore_[i];
        // A computed 33.333333 and a file amount of 33.33 both round to 3333 cents and are equal,
        // while 33.34 gives 3334 and differs. Instalments are compared by position, so the same
        // ones in another order count as different.
        if (std::llround(p.ImportoPagamento * 100) != std::llround(s.IMPORTORATA * 100) ||
            p.DataScadenzaPagamento != s.DATASCADENZA)
            diverse = true;
    }
    scadenzeFattura_ = warf::ScadenzeFattura(Documento);
    Documento.Scadenze = scadenzeFattura_;
    const bool senzaGen = dm_->ValoreTabX(QStringLiteral("FTE_DisabilitaGenScad"), false) == QLatin1String("1");
    // Selecting the button from code does not emit idClicked, so
    // RadioGroupPagamentoDiscrepanzeClick does not run; each branch below sets "Avanti" itself.
    RadioGroupPagamentoDiscrepanze->button(0)->setChecked(true);
    // This case must come before the comparison: two empty lists have the same length and would
    // otherwise pass as matching. When "FTE_DisabilitaGenScad" is "1" the document may go without
    // instalments, and the case does not apply.
    if (!senzaGen && scadenzeFattura_.isEmpty() && scadenzeFornitore_.isEmpty()) {
        EditPagamentoEsitoConfrontoScadenze->setText(
            QStringLiteral("Impossibile procedere: si prega di specificare il tipo pagamento in anagrafica fornitore"));
        LabelDiscrepanze->hide();
        for (QAbstractButton* b : RadioGroupPagamentoDiscrepanze->buttons()) b->setEnabled(false);
        ButtonAvanti4->setEnabled(false);
        ImageAttenzione->show();
        PanelPagamentoDiscrepanze->show();
    } else if (!diverse && modalitaFornitore_ == EditModalitaPagamento->text()) {
        EditPagamentoEsitoConfrontoScadenze->setText(
            QStringLiteral("LE SCADENZE PREVISTE DAL PAGAMENTO ASSEGNATO COINCIDONO CON QUELLE IN FATTURA"));
        ButtonAvanti4->setEnabled(true);
        ImageAttenzione->hide();
        PanelPagamentoDiscrepanze->hide();
        // Dates and amounts match to the cent, so the supplier's computed instalments replace the
        // file's. The hidden panel tells ButtonAvanti4Click that there is no choice to apply.
        Documento.Scadenze = scadenzeFornitore_;
    } else {
        EditPagamentoEsitoConfrontoScadenze->setText(
            QStringLiteral("LE SCADENZE PREVISTE DAL PAGAMENTO ASSEGNATO NON COINCIDONO CON QUELLE IN FATTURA"));
        LabelDiscrepanze->show();
        for (QAbstractButton* b : RadioGroupPagamentoDiscrepanze->buttons()) b->setEnabled(true);
        // Stays disabled until the user picks one of the two real options, so that a difference
        // cannot be passed over unnoticed.
        ButtonAvanti4->setEnabled(false);
        ImageAttenzione->show();
        PanelPagamentoDiscrepanze->show();
    }
}

void TImportFtXMLForm::RadioGroupPagamentoDiscrepanzeClick()
{
    const int scelta = RadioGroupPagamentoDiscrepanze->checkedId();
    ButtonAvanti4->setEnabled(scelta == 1 || scelta == 2);
}

void TImportFtXMLForm::ButtonAvanti4Click()
{
    const bool senzaGen = dm_->ValoreTabX(QStringLiteral("FTE_DisabilitaGenScad"), false) == QLatin1String("1");
    // Unless instalments are switched off, the supplier needs a usual payment even when the user
    // prefers the invoice's own instalments.
    if (!senzaGen && EditCodicePagamentoFor->text().isEmpty())
        return Avviso(QStringLiteral("Attenzione: il fornitore deve avere un pagamento abituale assegnato.\rQuesto dato è "
                                     "necessario per l'import delle scadenze: ogni documento importato deve sempre produrre "
                                     "anche delle scadenze"));
    // isVisibleTo asks whether the panel was hidden on purpose, whether or not the window itself
    // is on screen. A hidden panel means the lists matched, and Documento.Scadenze already holds
    // the right one.
    if (PanelPagamentoDiscrepanze->isVisibleTo(this)) {
        const int scelta = RadioGroupPagamentoDiscrepanze->checkedId();
        if (scelta == 1) {
            if (!senzaGen && scadenzeFattura_.isEmpty())
                return Avviso(QStringLiteral("Impossibile procedere: il documento non contiene scadenze\rL'acquisizione può "
                                             "avvenire solo con delle scadenze, scegliere l'opzione \"Mantieni in riporto "
                                             "scadenzario le scadenze previste per il fornitore\""));
            Documento.Scadenze = scadenzeFattura_;
            // The anomaly is marked when the invoice's instalments are forced and its payment
            // method is not the supplier's. Choosing the supplier's instalments clears the mark,
            // since the supplier's own terms then apply.
            Documento.AnomaliaPagamento = modalitaFornitore_ != EditModalitaPagamento->text();
        } else if (scelta == 2) {
            if (!senzaGen && scadenzeFornitore_.isEmpty())
                return Avviso(QStringLiteral("Impossibile procedere: i dati di pagamento del fornitore non prevedono "
                                             "scadenze\rL'acquisizione può avvenire solo con delle scadenze, scegliere "
                                             "l'opzione \"Forza in riporto scadenzario delle scadenze fattura\""));
            Documento.Scadenze = scadenzeFornitore_;
            Documento.AnomaliaPagamento = false;
        } else {
            return;
        }
    }
    CaricaConfermaRiepilogo();
    mostraPagina(4);
}

void TImportFtXMLForm::CaricaConfermaRiepilogo()
{
    MemoListaArticoli->clear();
    for (int i = 0; i < Documento.NumeroRighe(); ++i) {
        const TFTE_Riga& r = Documento.Riga(i);
        // The line number here is the one written in the file, while the grid on page 3 counts the
        // lines from 1, so the two may differ.
        MemoListaArticoli->appendPlainText(QString::number(r.NumeroLinea) + QStringLiteral(" - ") + r.Descrizione +
                                           QStringLiteral(" - ") + numeroTesto(r.Quantita) + r.UnitaMisura +
                                           QStringLiteral(" - ") + numeroTesto(r.PrezzoUnitario));
    }
}

// Last step: checks the document's figures, writes the invoice and closes the wizard. If the write
// fails or is refused, the wizard stays open with its data and the user can confirm again or
// close.
void TImportFtXMLForm::ButtonConfermaClick()
{
    const TCifreFTE cifre = CifreImportazione(Documento);
    if (!cifre.Concordano && !Conferma(DomandaCifreDiscordanti(cifre), TPredefinito::No)) return;
    try {
        // acquisitiVisti_ is the count shown when page 1 was left, perhaps long before, which is
        // why the import compares it again with the current one.
        IDImportato = ImportFTE(*dm_, Documento, fornitore_, ComboBoxTipoDocVelmora->currentText(), acquisitiVisti_);
    } catch (const std::exception& e) {
        // Set explicitly, since the assignment above does not happen when ImportFTE throws and the
        // opener reads this member.
        IDImportato = -1;
        Errore(testoEccezione(e));
        return;
    }
    // ImportFTE can also answer -1 without an exception, for instance when the import line is not
    // set. The dialog then stays open, and mrOk is given just for a real invoice ID.
    if (IDImportato > 0) setModalResult(plat::mrOk);
}

// Saves the alternative VAT code and the window's position, whether the invoice was imported or
// the wizard cancelled. chiuso_ is set before the work starts, so another close request does not
// save or report an error again.
void TImportFtXMLForm::salvaChiusura()
{
    if (chiuso_) return;
    chiuso_ = true;
    TTabXForm* ctx = dm_->Contesto();
    try {
        // After a file that could not be read the field was never loaded:
        // the stored code stays.
        if (letto_) ctx->SettaValoreTabX(QStringLiteral("FTE_CodIvaAlternativo"), EditCodIvaAlternativo->text(), false);
        SalvaPosizioneForm(this, ctx->NumUtente, kSituazioneFinestra, dm_->CodiceProgetto, ctx->IBDatabase1);
    } catch (const std::exception& e) {
        Errore(testoEccezione(e));
    }
}

// Closing is allowed even if the save failed: salvaChiusura reports the error itself, and lost
// settings are no reason to keep the window open.
bool TImportFtXMLForm::canClose()
{
    salvaChiusura();
    return true;
}

// Registers the wizard under its window name, so other parts can open it without knowing the
// class. The opener supplies the data module and the path in "NomeFile"; after a successful import
// it finds Scelto set and the new ID in "IDFattura".
void RegistraImportFtXML()
{
    RegistraApertura(FinestreFatture::ImportFtXML(), [](TRichiestaApertura& r) {
        // SlotModulo points to a pointer, so it is tested before it is followed, and the cast also
        // rejects a module of another type. In both cases the request ends with no window and no
        // result.
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) return;
        // The wizard writes (the supplier's assignments, a new supplier, the
        // invoice): a user who reads only is refused before it opens.
        if (!VerificaModifica(DirittiUtente(dm->Contesto()))) return;
        TImportFtXMLForm f(r.Padre, dm, r.Valori[QStringLiteral("NomeFile")].toString());
        // The result is set only when the dialog ended with Ok and there is a real ID. After a
        // cancelled wizard the request is left as it came in, which tells the opener that nothing
        // was imported.
        if (f.showModal() == plat::mrOk && f.IDImportato > 0) {
            r.Scelto = true;
            r.Valori[QStringLiteral("IDFattura")] = f.IDImportato;
        }
    });
}

} // namespace warf
