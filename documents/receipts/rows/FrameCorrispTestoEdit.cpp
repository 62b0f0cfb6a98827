/*
 * Holds the edit fields of the current receipt row and ties them to the rows table and the helpers
 * that work on it. The constructor builds only the widgets. Inizializza must follow: it creates
 * testo_, which holds the rows, then articolo_, which fills a row from an article, then
 * campi_riga_, which runs the field sequence. CaricaTesto then loads one receipt. Many methods
 * test these pointers because without a ModuloDocumenti the last two are not created. A change of
 * code or of row passes through campi_riga_ to decide whether the code is frozen.
 */
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/rows/ControlliRigheCorrisp.h"
#include "documents/receipts/rows/RicercheRigheCorrisp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "articles/insert/RegoleInserimento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/ImportiRighe.h"
#include "documents/core/rows/ModelloRighe.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kMemorizza = QStringLiteral("(Memorizza)");

// Only the text "1", spaces apart, switches on; an empty or missing setting is off.
bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

void avviso(const QString& testo, QWidget* genitore)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, genitore);
}

} // namespace

TFrameCorrispTestoEdit::TFrameCorrispTestoEdit(QWidget* parent) : TFrameTestoDocumento("FrameCorrispTestoEdit", parent)
{
    Transazione2.setObjectName(QStringLiteral("Transazione2"));
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);
    // The width of a digit is the unit for the field widths, so they follow the font.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('0'));

    // The receipt, its customer, the read-only reason and the moves.
    creaTestataRighe(principale, StaticRagSoc);

    // The fields of the current row under their captions; the receipt rows
    // have no customer's article code.
    auto* campi = new QGridLayout;
    campi->setHorizontalSpacing(3);
    TColonneRiga colonne(campi, carattere);
    // Creates the common article fields. The lines after it withdraw the customer's article code:
    // unbound from its column, hidden with its button and taken out of campi_, so that whatever
    // goes through that list skips it.
    creaCampiArticolo(*this, colonne, QStringLiteral("Cod.I&VA"));
    EditCodiceArticoloCliFor->setDataField(QString());
    EditCodiceArticoloCliFor->hide();
    ButtonCodiceArticoloCliFor->hide();
    campi_.removeOne(EditCodiceArticoloCliFor);
    ButtonPrezzo->setText(QStringLiteral("Prezzo &Z"));
    // Without a focus policy a click leaves the focus in the field being edited.
    ButtonPrezzo->setFocusPolicy(Qt::NoFocus);
    // The lengths a user can type are limited here: 50 for the description, 3 for the extension, 4
    // for the unit. The limit of the code itself waits for Inizializza, as it depends on a company
    // switch.
    EditDescrizione->setValidator(new TLunghezzaDigitata(EditDescrizione, 50));
    EditEstCod->setMaxLength(3);
    EditUDM->setMaxLength(4);
    campi->setColumnStretch(4, 1);
    StaticAliquota = CasellaLettura(this, "StaticAliquota");
    StaticDescrCodIVA = CasellaLettura(this, "StaticDescrCodIVA");
    auto* iva = new QHBoxLayout;
    iva->addWidget(StaticAliquota);
    iva->addWidget(StaticDescrCodIVA, 1);
    // Puts the rate and the VAT description under the last three columns created so far: with
    // Colonna() at 12 they start at column 9 and cover 9 to 11. Columns added later would not move
    // them.
    campi->addLayout(iva, 2, colonne.Colonna() - 3, 1, 3);
    principale->addLayout(campi);

    // Agent and commission.
    auto* seconda = new QHBoxLayout;
    ButtonAgente = PulsanteRiga(this, "ButtonAgente", QStringLiteral("Agente"));
    // The visible choice of the agent; ComboCodiceAgente is its companion and is filled together
    // with it in Inizializza.
    ComboAgente = CreaAgenteRiga(this, SourceTesto, ComboCodiceAgente);
    ComboAgente->setMinimumWidth(carattere * 20);
    campi_ << ComboAgente;
    EditAgente = new plat::DBEdit(this);
    EditAgente->setObjectName(QStringLiteral("EditAgente"));
    EditAgente->setDataSource(SourceTesto);
    EditAgente->setDataField(QStringLiteral("AGENTE"));
    // Stays bound to AGENTE although hidden; the user works with ComboAgente.
    EditAgente->hide();
    ButtonProvvigione = PulsanteRiga(this, "ButtonProvvigione", QStringLiteral("% Provv. agente"));
    EditPercProvvigione = new plat::DBEdit(this);
    EditPercProvvigione->setObjectName(QStringLiteral("EditPercProvvigione"));
    EditPercProvvigione->setDataSource(SourceTesto);
    EditPercProvvigione->setDataField(QStringLiteral("PERCPROVVIGIONE"));
    EditPercProvvigione->setMaximumWidth(carattere * 8);
    EditPercProvvigione->setAlignment(Qt::AlignRight);
    PuntoInVirgola(EditPercProvvigione);
    campi_ << EditPercProvvigione;
    StaticProvvigione = CasellaLettura(this, "StaticProvvigione");
    StaticProvvigione->setMaximumWidth(carattere * 10);
    // As with ButtonPrezzo, these captions can be clicked but do not take the focus; the click is
    // passed on to their field further down.
    for (QPushButton* b : {ButtonAgente, ButtonProvvigione}) b->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonAgente, ComboAgente, ButtonProvvigione, EditPercProvvigione,
                                                      StaticProvvigione})
        seconda->addWidget(w);
    seconda->addStretch();
    principale->addLayout(seconda);

    // Notes, the side and phrase buttons and the totals.
    auto* sotto = new QHBoxLayout;
    sotto->addLayout(creaNote(), 2);
    auto* pulsanti = new QGridLayout;
    ButtonOrdini = PulsanteRiga(this, "ButtonOrdini", QStringLiteral("&Ord. in sospeso"));
    ButtonListino = PulsanteRiga(this, "ButtonListino", QStringLiteral("&Listino"));
    ButtonAnaMag = PulsanteRiga(this, "ButtonAnaMag", QStringLiteral("Ana. Ma&g."));
    ButtonFornAlt = PulsanteRiga(this, "ButtonFornAlt", QStringLiteral("&Fornitori art."));
    ButtonStoricoArt = PulsanteRiga(this, "ButtonStoricoArt", QStringLiteral("Storico art."));
    ButtonApplicaSconto = PulsanteRiga(this, "ButtonApplicaSconto", QStringLiteral("Applica sconto"));
    ButtonImportDaFile = PulsanteRiga(this, "ButtonImportDaFile", QStringLiteral("Im&port file"));
    // The export and the layout's help stay usable on read-only rows.
    ButtonExportFile = PulsanteRiga(this, "ButtonExportFile", QStringLiteral("E&xport file"), 1);
    ButtonImportDaFileHelp = PulsanteRiga(this, "ButtonImportDaFileHelp", QStringLiteral("?"), 1);
    ButtonChiudi = PulsanteRiga(this, "ButtonChiudi", QStringLiteral("Ch&iudi"));
    const QList<QPushButton*> laterali{ButtonOrdini,        ButtonListino,      ButtonAnaMag,     ButtonFornAlt,
                                       ButtonStoricoArt,    ButtonApplicaSconto, ButtonImportDaFile, ButtonExportFile,
                                       ButtonImportDaFileHelp, ButtonChiudi};
    // Five buttons a row: ButtonExportFile has index 7 and goes to row 1, column 2. The ten
    // buttons fill rows 0 and 1 and the phrase buttons take row 2, so an eleventh here would
    // collide with the first of them.
    for (int i = 0; i < laterali.size(); ++i) pulsanti->addWidget(laterali[i], i / 5, i % 5);
    CreaPulsantiFrasi(this, PersButton, [&](QPushButton* b, int i) { pulsanti->addWidget(b, 2, i); });
    sotto->addLayout(pulsanti, 3);
    // The stock, orders and last sale of the current row's article.
    creaPannelloInfo(*this,
                     {
                         {"ValInfoOrdinato", "Ordinato tot", &ValInfoOrdinato},
                         {"ValInfoOrdinatoCorrente", "Ordinato cli", &ValInfoOrdinatoCorrente},
                         {"ValInfoOrdinatoFor", "Q ord a for", &ValInfoOrdinatoFor},
                         {"ValInfoDisponibili", "Q presente", &ValInfoDisponibili},
                         {"ValInfoDifettosi", "Q difettosa", &ValInfoDifettosi},
                         {"ValInfoUtile", "Q utile", &ValInfoUtile},
                         {"ValInfoUltimoPrezzo", "Ultimo prz ven cli", &ValInfoUltimoPrezzo},
                         {"ValInfoUltimaData", "Ultima data ven cli", &ValInfoUltimaData},
                     },
                     true);
    sotto->addWidget(PanelInfo);
    sotto->addLayout(creaTotali(), 1);
    // Made at least as wide as "(Memorizza)" plus 8 pixels, so that changing between that text and
    // a short number does not shift the layout.
    for (QLabel* l : {LabelTotImp, LabelTotIvato, LabelTotDoc})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(kMemorizza) + 8);
    // A receipt counts neither quantities nor serials.
    for (QLabel* l : {StaticQtaTot, LabelQtaTot, StaticSerTot, LabelSerTot})
        if (l) l->hide();
    LabelTotImp->setText(QStringLiteral("0"));
    principale->addLayout(sotto);

    // Pairs each caption button with the field that gets the focus. ButtonPrezzo is missing
    // because its click asks for a price with VAT instead.
    fuocoDaDidascalie({
        {ButtonEstCod, EditEstCod},     {ButtonDescrizione, EditDescrizione}, {ButtonUDM, EditUDM},
        {ButtonQuantita, EditQuantita}, {ButtonSconto1, EditSconto1},         {ButtonSconto2, EditSconto2},
        {ButtonSconto3, EditSconto3},   {ButtonImporto, EditImporto},         {ButtonAgente, ComboAgente},
        {ButtonProvvigione, EditPercProvvigione}, {ButtonNote, MemoNote},
    });
    connect(ButtonPrezzo, &QPushButton::clicked, this, plat::guarded([this] { ButtonPrezzoClick(); }, this));
    connect(ButtonApplicaSconto, &QPushButton::clicked, this, plat::guarded([this] { ButtonApplicaScontoClick(); }, this));
    // These are the fields the row's amount depends on. EditImporto is not among them, as it shows
    // the result.
    ricalcolaDopo({EditQuantita, EditPrezzo, EditSconto1, EditSconto2, EditSconto3});
}

TFrameCorrispTestoEdit::~TFrameCorrispTestoEdit()
{
    // campi_riga_ was linked to articolo_ and both were built on the rows table, so they go first
    // and in this order, before the frame is taken down. The frame's own transaction is ended
    // last.
    campi_riga_.reset();
    articolo_.reset();
    smonta();
    Transazione2.forceEnd();
}

QString TFrameCorrispTestoEdit::tabX(const QString& nome, bool perUtente) const
{
    // Without a module every setting reads as empty, which acceso takes as switched off.
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

// Null until preparaSequenza has run, so callers must test it. Inizializza replaces the object
// behind it, so the pointer should not be kept.
TSequenzaInvio* TFrameCorrispTestoEdit::Sequenza() const { return campi_riga_ ? &campi_riga_->Sequenza() : nullptr; }

TScritturaRighe TFrameCorrispTestoEdit::ScritturaRighe()
{
    // Packs what the shared row-writing functions need. The callbacks hold this frame, so the
    // structure must not outlive it; Righe is null before Inizializza.
    TScritturaRighe s;
    s.Righe = testo_ ? &testo_->Righe() : nullptr;
    s.Modulo = ModuloDocumenti;
    s.Genitore = this;
    s.Codice = EditCodiceArticolo;
    s.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    s.NuovaRiga = [this] { NuovaRiga(); };
    s.InserimentoRiga = [this] { InserimentoRiga(); };
    s.DecodificaRigaArticolo = [this](const QString& c, const QString& e) {
        // Answers false without an articolo_, as for a refused article.
        return articolo_ && articolo_->CompilaRigaDaArticolo(c, e);
    };
    s.TabX = [this](const QString& n) { return tabX(n); };
    return s;
}

void TFrameCorrispTestoEdit::Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato)
{
    // Can run again on the same frame: the text and the row helpers are rebuilt, while the timer
    // and the search object below are kept.
    stato_ = &stato;
    SolaLettura = CodiceLiberato = false;
    // The frame's own reads never wait on a lock.
    Transazione2.forceEnd();
    // The transaction is ended above before it gets its database and parameters, since it may
    // still be open from an earlier run.
    Transazione2.setDatabase(&db);
    // Concurrency gives a snapshot: the reads see the data as they were when the transaction
    // started. With nowait a lock conflict fails at once.
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(Transazione2);
    Transazione2.start();

    // Must come before the two prepara methods, which take the rows table and the customer's data
    // from it.
    testo_ = std::make_unique<TTestoCorrisp>(db, tr, stato, ModuloDocumenti, [this](const QString& n) { return tabX(n); });
    if (ModuloDocumenti) testo_->Decimali = DecimaliDaMagazzino(ModuloDocumenti->ModuloMagazzino);
    preparaTesto(*testo_);

    // Emptied here so that, without a module, no field names of an earlier run remain.
    CampiOrigine.clear();
    CampiDestinazione.clear();
    CampiDecodifica.clear();
    CampiNuovaRiga.clear();
    if (ModuloDocumenti) {
        ModuloDocumenti->CaricaListeFocus(QStringLiteral("CORR"), CampiOrigine, CampiDestinazione, CampiDecodifica,
                                          CampiNuovaRiga);
        // The article helper comes first because preparaSequenza links the field sequence to it.
        preparaArticolo();
        preparaSequenza();
    }
    CaricaFrasiEAgenti(db, tr, PersButton, CodiciFrasi, *ComboAgente, *ComboCodiceAgente);

    // Company switches.
    const bool maiuscolo = acceso(tabX(QStringLiteral("ArticoloMaiuscoloTestoDoc")));
    // At most 20 characters, turned to capitals when the switch is on; the extension then gets the
    // same treatment.
    EditCodiceArticolo->setValidator(new TLunghezzaDigitata(EditCodiceArticolo, 20, maiuscolo));
    if (maiuscolo) EditEstCod->setValidator(new TMaiuscolo(EditEstCod));
    // Read as a user's setting, unlike the switch above.
    if (acceso(tabX(QStringLiteral("NotePiccoleTestoDoc"), true))) MemoNote->setFixedSize(293, 47);

    // The information panel 400 ms after the code's last change.
    if (!TimerInfo) {
        // Created and connected once: a second connection would handle every change of the code
        // twice. ricerche_ is tested when the timer fires, since it is created further down.
        TimerInfo = new TRitardoDecodifica(plat::guarded([this] { if (ricerche_) ricerche_->DecodificaInfo(); }, this), this);
        connect(EditCodiceArticolo, &QLineEdit::textChanged, this,
                plat::guarded([this] { EditCodiceArticoloChange(); }, this));
    }
    // Also created once. On later runs it is only tied to the new sequence, as preparaSequenza has
    // replaced the one it knew.
    if (!ricerche_) ricerche_ = new TRicercheRigheCorrisp(*this);
    else ricerche_->CollegaSequenza();
}

void TFrameCorrispTestoEdit::preparaArticolo()
{
    // Sets the receipt's rules on the article helper. The callbacks read the frame when they are
    // called, so a later change of settings or of the loaded text is seen without building the
    // helper again.
    TTestoCorrisp& t = *testo_;
    articolo_ = std::make_unique<TArticoloRiga>(
        t.Righe(), *ModuloDocumenti,
        TStatoArticoloRiga{TipoCliFor, t.CodiceCliente, t.CodIvaAbituale, t.AgenteTestata, PrimoCodIva,
                           t.Descrizione2NeiDoc, SecondoCodiceAbilitato, CodiceLiberato, UltimoCodice,
                           PrioritaPrezzoFornitore},
        false);
    TArticoloRiga& a = *articolo_;
    // A receipt row takes the sale price (the band's when one applies),
    // else the list price, and keeps the discounts it has.
    a.Regole.PrezzoVenditaSoloDaFascia = true;
    // Together with the rule above, hooking an article changes the price but leaves the discounts
    // already on the row.
    a.Regole.ScontiDellaRiga = true;
    a.TabX = [this](const QString& n) { return tabX(n); };
    // Receipts have no supplier's article code, so the answer is empty.
    a.CodiceArticoloFornitore = [] { return QString(); };
    // A row takes the header's agent only while the rows page is shown.
    a.AgentiInRighe = [this] { return testo_->Righe().TableTesto.property(kTagPulsanteRiga).toInt() == 1; };
    // The quantity passed is not used: the notes depend on the article and on one company switch.
    a.TestoNoteArticolo = [this](const TArticolo& art, double) {
        return TArticoloRiga::NoteDaRiportare(art.Note, acceso(tabX(QStringLiteral("AbilitaTagRiportoNoteArt"))));
    };
    // The arguments are ignored because the method reads code and extension from the current row
    // itself.
    a.AgganciaArticoloColl = [this](const QString&, const QString&, double) { return AgganciaArticoloColl(); };
}

void TFrameCorrispTestoEdit::preparaSequenza()
{
    // Fields are found by their object names, then the ones a receipt does not use are set to null
    // so that the sequence leaves them out. The customer's code is one of them, matching the edit
    // hidden in the constructor.
    TCampiRiga campi = CampiRigaPerNome(*this, false);
    campi.Codice2 = nullptr;
    campi.ButtonCodice2 = nullptr;
    campi.DataConsegna = nullptr;
    TPoliticaCampiRiga pol;
    // The policy hands over functions, not values: customer, decimals and read-only state can
    // change after this point and must be read at the moment of use.
    pol.TabX = [this](const QString& n, bool u) { return tabX(n, u); };
    pol.TipoCliFor = [this] { return TipoCliFor; };
    pol.CodiceCliente = [this] { return testo_->CodiceCliente; };
    pol.Decimali = [this] { return testo_->Decimali.Decimali; };
    // Suspended on read-only rows and also while there is no text.
    pol.Sospesa = [this] { return SolaLettura || !testo_; };
    pol.SolaLettura = [this] { return SolaLettura; };
    // Lets the field handlers tell the filling of the rows from a user's change.
    pol.Caricamento = [this] { return stato_ && stato_->CaricamentoRighe; };
    pol.AgganciaArticolo = [this] { return AgganciaArticolo(); };
    pol.CalcolaImporto = [this] { CalcolaImportoRiga(); };
    pol.FocusCodice = [this] { SettaFocusIniziale(); };
    pol.NuovaRiga = [this] { NuovaRiga(); };
    // Asks articolo_, so that the sequence and the hook follow one rule about the agent.
    pol.AgentiInRighe = [this] { return articolo_->AgentiInRighe(); };
    campi_riga_ = std::make_unique<TGestoreCampiRiga>(
        *this, testo_->Righe(), *ModuloDocumenti, campi,
        TListeInvio{CampiOrigine, CampiDestinazione, CampiDecodifica, CampiNuovaRiga, CampiEccezioni}, std::move(pol));
    // Tab runs the steps where it was pressed.
    campi_riga_->Sequenza().TabSulPosto = true;
    // Needs articolo_, which is why preparaArticolo runs before.
    campi_riga_->CollegaArticolo(*articolo_);
    campi_riga_->SeguiCodiceMemorizzato();
    // The timer comes from campi_riga_, so it is fetched again whenever that object is rebuilt.
    TimerCodIVA = campi_riga_->TimerCodIVA();
    // Made at every run, unlike the timer's connection, because the table belongs to the testo_
    // just created. Each move to another row then decides the code's freeze again.
    connect(&testo_->Righe().TableTesto, &plat::Dataset::afterScroll, this,
            plat::guarded([this] { EditNRigaChange(); }, this));
}

void TFrameCorrispTestoEdit::CaricaTesto(const QString& id)
{
    if (!testo_) return;
    FormattaVisualizzazioneCampi();
    {
        // Loading would otherwise run the code's change handler for texts that are only passing
        // through. The handler is called once at the end instead.
        const QSignalBlocker distacco(EditCodiceArticolo);
        testo_->CaricaTesto(id);
    }
    // Gives 0 when the first row has no VAT code or there are no rows.
    PrimoCodIva = testo_->CodIvaPrimaRiga.toInt();
    mostraCaricamento(true);
    // Reset before the call below, which passes it on: a receipt just loaded has no code freed by
    // the user.
    CodiceLiberato = false;
    EditCodiceArticoloChange();
}

void TFrameCorrispTestoEdit::mostraTestata()
{
    TFrameTestoDocumento::mostraTestata();
    // A copy, since replace changes the text in place. The pair CR LF goes first and becomes one
    // space; replacing the bare line feed first would leave the CR behind.
    QString r = testo_->Testata.RagSoc;
    StaticRagSoc->setText(r.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// ---------------------------------------------------------------- article hook

bool TFrameCorrispTestoEdit::AgganciaArticolo()
{
    if (!articolo_) return false;
    // Noted before the hook runs, so it holds the last code tried even when the article is
    // refused.
    UltimoCodice = EditCodiceArticolo->text();
    // Reads the edits and not the table; code that adds rows must therefore fill both, as
    // AgganciaNuovaRigaCorrisp does.
    return articolo_->CompilaRigaDaArticolo(EditCodiceArticolo->text(), EditEstCod->text());
}

bool TFrameCorrispTestoEdit::AgganciaArticoloColl()
{
    if (!testo_) return false;
    plat::MemTable& t = testo_->Righe().TableTesto;
    const plat::Field* codice = t.findField(QStringLiteral("CODICEARTICOLO"));
    const plat::Field* estensione = t.findField(QStringLiteral("ESTENSIONECODICE"));
    // Without an article code on the row there is nothing to link.
    if (!codice || codice->isNull() || codice->asString().trimmed().isEmpty()) return false;
    TArticoloCollegato a;
    a.ChiediQuantita = [this] { return ChiediQuantitaCollegato(this, true); };
    a.UscitaQuantita = [this] { EditQuantitaExit(); };
    // The linked row's own hook carries its notes and its own linked
    // article, each confirmed by the user.
    a.NoteCollegato = false;
    a.Livelli = 1000;
    // The third argument is not used: the linked row is filled from code and extension like a
    // typed one.
    a.Compila = [this](const QString& c, const QString& e, const QString&) {
        return articolo_->CompilaRigaDaArticolo(c, e);
    };
    // The prefix is needed because the method's own name hides the free function.
    const bool aggiunta = warf::AgganciaArticoloColl(
        ScritturaRighe(), codice->asString(), estensione && !estensione->isNull() ? estensione->asString() : QString(), 0, a);
    // The user goes on from the quantity only if a row was added; otherwise the focus stays where
    // it was.
    if (aggiunta && EditQuantita->isVisible() && EditQuantita->isEnabled()) EditQuantita->setFocus();
    return aggiunta;
}

// ---------------------------------------------------------------- prices and discounts

void TFrameCorrispTestoEdit::ButtonPrezzoClick()
{
    if (!testo_ || SolaLettura) return;
    plat::MemTable& t = testo_->Righe().TableTesto;
    // An empty table is accepted while its first row is being inserted.
    if (t.isEmpty() && !t.isEditing()) return;
    const plat::Field& campoIva = t.fieldByName(QStringLiteral("CODIVA"));
    QString codice = campoIva.isNull() ? QString() : campoIva.asString().trimmed();
    // The customer's usual code serves here only to find the rate; the row's CODIVA is not
    // written.
    if (codice.isEmpty()) codice = testo_->CodIvaAbituale;
    if (codice.isEmpty()) {
        avviso(QStringLiteral("La riga corrente non ha un codice IVA ed il cliente non ha un codice IVA abituale"), this);
        return;
    }
    bool intero = false;
    const qlonglong chiave = codice.toLongLong(&intero);
    double aliquota = 0;
    bool trovato = false;
    // A code that is not an integer skips the query and ends in the same warning as a code that is
    // not in the table.
    if (intero) {
        plat::Transaction& tr = *testo_->Righe().Transazione();
        tr.startIfNeeded();
        plat::Statement st(testo_->Righe().Database(), &tr);
        ImpostaIstruzione(st, QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), chiave}});
        st.execQuery();
        trovato = !st.eof();
        // A code found with a null rate counts as 0%, which differs from a code not found.
        if (trovato && !st.field(0).isNull()) aliquota = st.field(0).asFloat();
        st.close();
    }
    if (!trovato) {
        avviso(QStringLiteral("Il codice IVA \"") + codice + QStringLiteral("\" non è codificato"), this);
        return;
    }
    QString testo;
    double ivato = 0;
    while (true) {
        if (!InputQuery(QStringLiteral("Inserimento prezzo"), QStringLiteral("Inserire il prezzo ivato"), testo, this))
            return;
        // Repeats until the text is a number or the user cancels. testo is kept between turns, so
        // the refused answer can be corrected.
        if (NumeroDigitato(testo, ivato)) break;
        avviso(QStringLiteral("Inserire un valore numerico valido"), this);
    }
    // The row is opened only now, so that cancelling leaves it as it was; it is not posted here.
    if (!t.isEditing()) t.edit();
    t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(PrezzoDaPrezzoIvato(ivato, aliquota));
    // A QLineEdit filled by code does not count as modified. The flag is raised by hand so that
    // the new price is treated like a typed one.
    EditPrezzo->setModified(true);
}

void TFrameCorrispTestoEdit::ButtonApplicaScontoClick()
{
    if (!testo_ || SolaLettura) return;
    // False means that nothing was applied, so neither the total nor the mark below is touched.
    if (!ChiediScontoARighe(testo_->Righe(), this, [this] { CalcolaImportoRiga(); })) return;
    mostraImponibile();
    segnaDaMemorizzare();
}

// ---------------------------------------------------------------- code freeze

void TFrameCorrispTestoEdit::AbilitaEditazioneArticolo(bool abilita)
{
    if (articolo_) articolo_->AbilitaEditazioneArticolo(abilita);
}

void TFrameCorrispTestoEdit::LiberaCodiceArticolo()
{
    // Read-only rows keep their code frozen.
    if (!articolo_ || SolaLettura) return;
    articolo_->LiberaCodiceArticolo();
}

void TFrameCorrispTestoEdit::EditCodiceArticoloChange()
{
    // Passes CodiceLiberato as it is, so a code the user has freed stays free while it is being
    // typed. Compare EditNRigaChange, which drops it.
    if (campi_riga_ && articolo_) campi_riga_->CambioCodiceArticolo(*articolo_, CodiceLiberato);
    // Every change restarts the wait, so the information is read once the typing pauses.
    if (TimerInfo) TimerInfo->Riavvia();
}

void TFrameCorrispTestoEdit::EditNRigaChange()
{
    // The freeing holds for one row and must not pass to the next.
    CodiceLiberato = false;
    // The row that became current may show the same code: its freeze is
    // decided again all the same.
    if (campi_riga_ && articolo_) campi_riga_->CambioCodiceArticolo(*articolo_, false);
}

void TFrameCorrispTestoEdit::EditQuantitaExit()
{
    if (campi_riga_) campi_riga_->UscitaQuantita();
}

void TFrameCorrispTestoEdit::GridTestoColExit(const QString& colonna)
{
    if (campi_riga_ && !SolaLettura) campi_riga_->UscitaColonnaGriglia(colonna);
}

// ---------------------------------------------------------------- the window's steps

void TFrameCorrispTestoEdit::AbilitaControlli(bool abilita)
{
    segnaPaginaRighe(abilita);
    // On read-only rows close, export and the layout's help stay enabled. With abilita false every
    // button of the list goes off, those three included.
    for (QPushButton* b : {ButtonOrdini, ButtonListino, ButtonAnaMag, ButtonFornAlt, ButtonStoricoArt, ButtonApplicaSconto,
                           ButtonChiudi, ButtonImportDaFile, ButtonExportFile, ButtonImportDaFileHelp,
                           ButtonCodiceArticolo, ButtonCodIVA})
        b->setEnabled(abilita &&
                      (!SolaLettura || b == ButtonChiudi || b == ButtonExportFile || b == ButtonImportDaFileHelp));
}

void TFrameCorrispTestoEdit::PersonalizzaGriglia(QTableView& griglia)
{
    if (!modello_) return;
    // The columns are set on the model before the grid is bound to it.
    modello_->ApplicaColonne();
    griglia_ = &griglia;
    legaGriglia(griglia);
}

void TFrameCorrispTestoEdit::SettaFocusIniziale()
{
    // The code edit can be disabled by the freeze or hidden with its page; the focus then stays
    // where it is.
    if (EditCodiceArticolo->isVisible() && EditCodiceArticolo->isEnabled()) EditCodiceArticolo->setFocus();
}

void TFrameCorrispTestoEdit::VerificaAssegnaCodIva()
{
    if (articolo_ && !SolaLettura) articolo_->VerificaAssegnaCodIva();
}

bool TFrameCorrispTestoEdit::ControlliTestoDoc(const QString& id, bool chiedi)
{
    // Without a text or a module there is nothing to check, and the answer must not hold up the
    // caller.
    if (!testo_ || !ModuloDocumenti) return true;
    return ControlliTestoDocCorrisp(*testo_->Righe().Database(), *ModuloDocumenti, id, chiedi);
}

bool TFrameCorrispTestoEdit::ControlloCodIVA(const QString& id)
{
    // Asks no module, because this check needs only the database.
    return !testo_ || ControlloCodIvaCorrisp(*testo_->Righe().Database(), id);
}

bool TFrameCorrispTestoEdit::ControlloQtaPrezzoImporto(const QString& id)
{
    if (!testo_ || !ModuloDocumenti) return true;
    return ControlloQtaPrezzoImportoCorrisp(*testo_->Righe().Database(), *ModuloDocumenti, id);
}

void TFrameCorrispTestoEdit::LiberaMemoria()
{
    // Empties the lists and the rows but keeps testo_, articolo_ and campi_riga_, so the objects
    // built on the table stay valid. Inizializza must run again to fill the lists.
    CampiOrigine.clear();
    CampiDestinazione.clear();
    CampiDecodifica.clear();
    CampiNuovaRiga.clear();
    CodiciFrasi.clear();
    if (testo_) testo_->Righe().Svuota();
}

} // namespace warf
