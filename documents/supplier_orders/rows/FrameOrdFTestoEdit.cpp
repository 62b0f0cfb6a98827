/*
 * Lays out the editor of a supplier order's rows and ties it to the order's data. The constructor
 * only creates widgets; Inizializza then creates the text object and, when a document module is
 * set, prepares typing and the helper. After that Carica or CaricaTestoOrdinato fills the rows,
 * and the remaining methods work on that text. Methods that can be called earlier test testo_ or
 * the module first. SolaLettura is shared by the commands and decides which of them may act.
 */
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "documents/core/lert/DMLert.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/PrezziFornitore.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/supplier_orders/rows/AssistenzaRigheOrdF.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Used here only as a measure: the totals' labels are made at least as wide as this text.
const QString kMemorizza = QStringLiteral("(Memorizza)");

// One entry serves both the count and the viewer of deleted rows, so the two speak of the same
// log.
const TTabellaLogRighe& logRigheOrdF() { return *TabellaLogRighe(1); }

} // namespace

TFrameOrdFTestoEdit::TFrameOrdFTestoEdit(QWidget* parent) : TFrameTestoDocumento("FrameOrdFTestoEdit", parent)
{
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    // The order, its supplier, the currency, the read-only reason and the moves.
    LabelValuta = EtichettaRiga(this, "LabelValuta");
    creaTestataRighe(principale, StaticRagSoc, {LabelValuta});

    // The fields of the current row under their captions.
    auto* campi = new QGridLayout;
    campi->setHorizontalSpacing(3);
    // The width of a "0" in the current font is the unit for the widths below, so the page follows
    // the font size.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    TColonneRiga colonne(campi, carattere);
    // Creates the article fields, so the length limits below can only be set after it.
    creaCampiArticolo(*this, colonne, QStringLiteral("Cod.I&VA"));
    EditDescrizione->setMaxLength(50);
    EditEstCod->setMaxLength(3);
    EditUDM->setMaxLength(4);
    EditCodiceArticolo->setMaxLength(20);
    EditPrezzo->setToolTip(QStringLiteral("- F3: Extra sconto\n- F4: commuta prezzo netto e sconto"));
    EditDataConsegna = campoColonna(colonne, "EditDataConsegna", "ButtonDataConsegna", QStringLiteral("Data consegna"),
                                    "DATACONSEGNA", false, 10, ButtonDataConsegna);
    StaticAliquota = EtichettaRiga(this, "StaticAliquota");
    StaticDescrCodIVA = EtichettaRiga(this, "StaticDescrCodIVA");
    auto* iva = new QHBoxLayout;
    iva->setSpacing(carattere * 2);
    iva->addWidget(StaticAliquota);
    iva->addWidget(StaticDescrCodIVA, 1);
    // Spans the last four columns filled so far: with the counter at 14 it starts at 10 and covers
    // 10 to 13. A column added before this line moves it along.
    campi->addLayout(iva, 2, colonne.Colonna() - 4, 1, 4);
    principale->addLayout(campi);

    // The supplier's code of the article, the agent and the commission.
    auto* seconda = new QHBoxLayout;
    ButtonCodArtForn = PulsanteRiga(this, "ButtonCodArtForn", QStringLiteral("Codice Articolo Fornitore"));
    EditCodArtForn = CasellaLettura(this, "EditCodArtForn");
    EditCodArtForn->setMinimumWidth(carattere * 16);
    ButtonAgente = PulsanteRiga(this, "ButtonAgente", QStringLiteral("Agente"));
    ComboAgente = CreaAgenteRiga(this, SourceTesto, ComboCodiceAgente);
    ComboAgente->setMinimumWidth(carattere * 20);
    campi_ << ComboAgente;
    // Bound to the AGENTE field but hidden and placed in no layout; the agent is chosen through
    // the combo.
    EditAgente = new plat::DBEdit(this);
    EditAgente->setObjectName(QStringLiteral("EditAgente"));
    EditAgente->setDataSource(SourceTesto);
    EditAgente->setDataField(QStringLiteral("AGENTE"));
    EditAgente->hide();
    ButtonProvvigione = PulsanteRiga(this, "ButtonProvvigione", QStringLiteral("Provvigione"));
    EditPercProvvigione = campoRiga("EditPercProvvigione", "PERCPROVVIGIONE", true);
    EditPercProvvigione->setMaximumWidth(carattere * 8);
    StaticProvvigione = EtichettaRiga(this, "StaticProvvigione");
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCodArtForn, EditCodArtForn, ButtonAgente, ComboAgente,
                                                      ButtonProvvigione, EditPercProvvigione, StaticProvvigione})
        seconda->addWidget(w);
    seconda->addStretch();
    // Clicking these two does not take the focus from the field being typed; the caption table
    // further down sends it to their fields.
    for (QPushButton* b : {ButtonAgente, ButtonProvvigione}) b->setFocusPolicy(Qt::NoFocus);
    principale->addLayout(seconda);

    // Notes, the side buttons, the deleted rows and the totals.
    auto* sotto = new QHBoxLayout;
    sotto->addLayout(creaNote(), 2);
    auto* pulsanti = new QGridLayout;
    ButtonOrdinaRighe = PulsanteRiga(this, "ButtonOrdinaRighe", QStringLiteral("Ordina righe"));
    ButtonRigheEliminate = PulsanteRiga(this, "ButtonRigheEliminate", QStringLiteral("Righe eliminate"), 1);
    ButtonChiudi = PulsanteRiga(this, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    ButtonListino = PulsanteRiga(this, "ButtonListino", QStringLiteral("&Listino"));
    ButtonAnaMag = PulsanteRiga(this, "ButtonAnaMag", QStringLiteral("Ana. Ma&g."));
    ButtonFornAlt = PulsanteRiga(this, "ButtonFornAlt", QStringLiteral("&Fornitori art."));
    ButtonStoricoArt = PulsanteRiga(this, "ButtonStoricoArt", QStringLiteral("Storico art."));
    pulsanti->addWidget(ButtonListino, 0, 0);
    pulsanti->addWidget(ButtonAnaMag, 0, 1);
    pulsanti->addWidget(ButtonFornAlt, 0, 2);
    pulsanti->addWidget(ButtonStoricoArt, 0, 3);
    // The phrases four to a row, as the other editors have them: the page
    // keeps every caption whole at its opening width.
    CreaPulsantiFrasi(this, PersButton, [&](QPushButton* b, int i) { pulsanti->addWidget(b, 1 + i / 4, i % 4); });
    // Button i stands for CodiciFrasi[i]. The list is filled later, by Inizializza, so it is read
    // at the click: with four phrases loaded, buttons 4 and 5 do nothing.
    for (int i = 0; i < 6; ++i)
        connect(PersButton[i], &QPushButton::clicked, this, plat::guarded([this, i] {
                    if (i < CodiciFrasi.size()) RiportaFrase(CodiciFrasi[i], false);
                }, this));
    // Row 3 is the first one free: the six phrases start at row 1, and the last, i = 5, lands on
    // row 1 + 5 / 4 = 2.
    pulsanti->addWidget(ButtonOrdinaRighe, 3, 0);
    pulsanti->addWidget(ButtonRigheEliminate, 3, 1);
    pulsanti->addWidget(ButtonChiudi, 3, 2);
    StaticRigheEliminate = new QLabel(QStringLiteral("Tot righe eliminate:"), this);
    StaticRigheEliminate->setObjectName(QStringLiteral("StaticRigheEliminate"));
    LabelRigheEliminate = EtichettaRiga(this, "LabelRigheEliminate");
    LabelRigheEliminate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ButtonAbilitaCorrelaz = PulsanteRiga(this, "ButtonAbilitaCorrelaz", QStringLiteral("Abilita correlaz."), 1);
    ButtonAbilitaCorrelaz->hide();
    pulsanti->addWidget(ButtonAbilitaCorrelaz, 4, 0);
    pulsanti->addWidget(StaticRigheEliminate, 5, 0);
    pulsanti->addWidget(LabelRigheEliminate, 5, 1);
    // Hidden until the first logged deletion, keeping their place.
    for (QWidget* w : std::initializer_list<QWidget*>{StaticRigheEliminate, LabelRigheEliminate, ButtonRigheEliminate}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
        w->hide();
    }
    connect(ButtonRigheEliminate, &QPushButton::clicked, this, plat::guarded([this] { ButtonRigheEliminateClick(); }, this));
    sotto->addLayout(pulsanti, 2);
    sotto->addLayout(creaTotali(), 1);
    // The tag and tool buttons, the pallet count and the article's figures.
    assistenza_ = new TAssistenzaRigheOrdF(*this);
    auto* strumenti = new QVBoxLayout;
    strumenti->addLayout(assistenza_->CreaControlli());
    strumenti->addStretch();
    sotto->addLayout(strumenti, 1);
    creaPannelloInfo(*this,
                     {
                         {"ValInfoOrdinato", "Ordinato tot", &ValInfoOrdinato},
                         {"ValInfoOrdinatoCorrente", "Ordinato cli", &ValInfoOrdinatoCorrente},
                         {"ValInfoOrdinatoFor", "Ordinato forn", &ValInfoOrdinatoFor},
                         {"ValInfoDisponibili", "Q presente", &ValInfoDisponibili},
                         {"ValInfoDifettosi", "Q difettosa", &ValInfoDifettosi},
                         {"ValInfoUtile", "Q utile", &ValInfoUtile},
                         {"ValInfoUltimaData", "Ultima data acq", &ValInfoUltimaData},
                         {"ValInfoUltimoPrezzo", "Ultimo prz acq", &ValInfoUltimoPrezzo},
                     },
                     true);
    // Must follow the panel, which fills the label pointers listed above.
    AzzeraInfo();
    sotto->addWidget(PanelInfo);
    // A minimum width fixed in advance keeps the totals from moving the layout when their text
    // changes up to that length.
    for (QLabel* l : {LabelTotImp, LabelTotIvato, LabelTotDoc, LabelQtaTot, LabelSerTot})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(kMemorizza) + 8);
    principale->addLayout(sotto);

    // Each caption button is paired with the field that gets the focus when it is used. A new
    // field with a caption needs its pair here.
    fuocoDaDidascalie({
        {ButtonEstCod, EditEstCod}, {ButtonDescrizione, EditDescrizione},
        {ButtonUDM, EditUDM}, {ButtonQuantita, EditQuantita}, {ButtonPrezzo, EditPrezzo},
        {ButtonSconto1, EditSconto1}, {ButtonSconto2, EditSconto2}, {ButtonSconto3, EditSconto3},
        {ButtonImporto, EditImporto}, {ButtonDataConsegna, EditDataConsegna},
        {ButtonNote, MemoNote}, {ButtonAgente, ComboAgente}, {ButtonProvvigione, EditPercProvvigione},
    });
    // The amount follows these five fields. EditImporto is left out, being the result.
    ricalcolaDopo({EditQuantita, EditPrezzo, EditSconto1, EditSconto2, EditSconto3});
}

TFrameOrdFTestoEdit::~TFrameOrdFTestoEdit()
{
    // The field handlers work on this frame's widgets and on the rows of testo_, so they go first,
    // while both still exist.
    campi_riga_.reset();
    smonta();
}

QString TFrameOrdFTestoEdit::tabX(const QString& nome, bool perUtente) const
{
    // Without a module each setting reads as empty, which the tests for "1" take as switched off.
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

void TFrameOrdFTestoEdit::Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato, bool correlazioni)
{
    SolaLettura = false;
    // The order of the steps counts: the text comes first because the rest works on it, and its
    // decimals are set before preparaTesto receives it. Typing is prepared last, and only with a
    // module; without one the rows can be shown but the article look-ups are not wired.
    testo_ = std::make_unique<TTestoOrdF>(db, tr, stato, correlazioni);
    if (ModuloDocumenti) testo_->Decimali = DecimaliDaMagazzino(ModuloDocumenti->ModuloMagazzino);
    preparaTesto(*testo_);
    CaricaFrasiEAgenti(db, tr, PersButton, CodiciFrasi, *ComboAgente, *ComboCodiceAgente);
    if (ModuloDocumenti) {
        preparaDigitazione();
        assistenza_->Prepara();
    }
}

void TFrameOrdFTestoEdit::mostraTestata()
{
    TFrameTestoDocumento::mostraTestata();
    QString r = testo_->Testata.RagSoc;
    // The name is put on one line in a copy, leaving the header as loaded. The pair "\r\n" is
    // replaced first, so "A\r\nB" becomes "A B"; replacing "\n" alone would leave a stray "\r".
    StaticRagSoc->setText(r.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    LabelValuta->setText(testo_->Testata.Valuta);
    LabelValuta->setVisible(!testo_->Testata.Valuta.isEmpty());
}

void TFrameOrdFTestoEdit::Carica(const QString& id)
{
    if (!testo_) return;
    FormattaVisualizzazioneCampi();
    testo_->CaricaTesto(id);
    // Available only after the load, which sets the order's VAT code. Empty or non-numeric text
    // gives 0.
    PrimoCodIva = testo_->CodIvaDocumento.toInt();
    mostraCaricamento(true);
    CheckRigheEliminate();
}

void TFrameOrdFTestoEdit::CaricaTestoOrdinato(const QString& id, int tipoOrdinamento)
{
    if (!testo_) return;
    FormattaVisualizzazioneCampi();
    // Loads the same order in the order of rows asked for. Unlike Carica it does not count the
    // deleted rows again, so that label keeps its last value.
    testo_->CaricaTestoOrdinato(id, tipoOrdinamento);
    PrimoCodIva = testo_->CodIvaDocumento.toInt();
    mostraCaricamento(true);
}

void TFrameOrdFTestoEdit::LiberaMemoria()
{
    // Empties the rows but keeps the text object, so another order can be loaded without a new
    // Inizializza.
    if (testo_) testo_->Righe().Svuota();
}

void TFrameOrdFTestoEdit::RiportaFrase(const QString& codice, bool inCoda)
{
    if (!testo_ || SolaLettura || !ModuloDocumenti) return;
    TScritturaRighe s;
    s.Righe = &testo_->Righe();
    s.Modulo = ModuloDocumenti;
    s.Genitore = this;
    s.Codice = EditCodiceArticolo;
    s.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    s.NuovaRiga = [this] { NuovaRiga(); };
    s.InserimentoRiga = [this] { InserimentoRiga(); };
    s.TabX = [this](const QString& n) { return tabX(n); };
    // The namespace is needed: inside the class the bare name finds this method, which hides the
    // free function.
    warf::RiportaFrase(s, codice, inCoda, QStringLiteral("ORDF"), testo_->IdOrdine, TModoFrase::TaglioCampo);
}

void TFrameOrdFTestoEdit::RiportaTesto(const QString& testo, bool dopo, bool aCapo)
{
    assistenza_->RiportaTesto(testo, dopo, aCapo);
}

void TFrameOrdFTestoEdit::AggiungiOmaggio() { assistenza_->AggiungiOmaggio(); }

bool TFrameOrdFTestoEdit::ControlliTestoDoc(const QString& id, bool chiedi)
{
    return assistenza_->ControlliTestoDoc(id, chiedi);
}

void TFrameOrdFTestoEdit::CheckRigheEliminate()
{
    const QString id = testo_ ? testo_->IdOrdine : QString();
    // Without a text or an order id nothing is queried and the count is 0. A negative result is
    // shown as 0 and, like 0, hides the label and its button.
    const int n =
        testo_ && !id.isEmpty() ? ContaRigheEliminate(*testo_->Righe().Database(), logRigheOrdF(), id.toLongLong(), this)
                                : 0;
    LabelRigheEliminate->setText(QString::number(std::max(n, 0)));
    for (QWidget* w : std::initializer_list<QWidget*>{StaticRigheEliminate, LabelRigheEliminate, ButtonRigheEliminate})
        w->setVisible(n > 0);
}

void TFrameOrdFTestoEdit::ButtonRigheEliminateClick()
{
    if (!ModuloDocumenti || !testo_) return;
    TLogEliminazRigForm visore(this, ModuloDocumenti, logRigheOrdF().TipoVisore, testo_->IdOrdine);
    visore.showModal();
}

void TFrameOrdFTestoEdit::AttivaCorrelazOrdFor(bool attiva)
{
    // Changes the caption alone: it names what the next click would do, so it reads "Disabilita
    // corr." while the correlations are on.
    ButtonAbilitaCorrelaz->setText(attiva ? QStringLiteral("Disabilita corr.") : QStringLiteral("Abilita correlaz."));
}

void TFrameOrdFTestoEdit::AbilitaControlli(bool abilita)
{
    segnaPaginaRighe(abilita);
    for (QPushButton* b : {ButtonOrdinaRighe, ButtonChiudi, ButtonListino, ButtonAnaMag, ButtonFornAlt, ButtonStoricoArt,
                           ButtonCodiceArticolo, ButtonCodIVA})
        b->setEnabled(abilita && (!SolaLettura || b == ButtonChiudi));
    // Outside the group above because looking at the deleted rows changes nothing, so it is
    // allowed on a read-only page too.
    ButtonRigheEliminate->setEnabled(abilita);
}

void TFrameOrdFTestoEdit::PersonalizzaGriglia(QTableView& griglia)
{
    if (!modello_ || !testo_) return;
    // The order's titles over any stored layout.
    plat::MemTable& t = testo_->Righe().TableTesto;
    for (int i = 0; i < t.fieldCount(); ++i) {
        plat::Field* f = t.field(i);
        // An empty title means that the order has none of its own for the column, and the label
        // already there is kept.
        const QString titolo = TitoloColonnaOrdF(f->fieldName());
        if (!titolo.isEmpty()) f->displayLabel = titolo;
    }
    // Comes after the loop, so the columns are applied with the titles just set.
    modello_->ApplicaColonne();
    griglia_ = &griglia;
    legaGriglia(griglia);
}

void TFrameOrdFTestoEdit::SettaFocusIniziale()
{
    // A hidden or disabled code field, or a read-only page, leaves the focus where it is.
    if (EditCodiceArticolo->isVisible() && EditCodiceArticolo->isEnabled() && !SolaLettura) EditCodiceArticolo->setFocus();
}

} // namespace warf
