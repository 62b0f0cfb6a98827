/*
 * Builds a dialog that lists, for one article at a time, the price exceptions that hold under a
 * person, a price model and a date. A caller counts with ContaEccezioni and fills the in-memory
 * TabArt through AggiungiArticoloInMemoria. The current row of TabArt feeds bound edits, whose
 * text changes start TimerEccezioni; its handler reopens QueryEccez, and the beforeOpen hook
 * writes the statement from that row and the filter edits. Scrolling QueryEccez starts
 * TimerRitardo, which looks up the descriptions. The reads share the context's transaction, and
 * the destructor must undo hooks and data links before the members go away.
 */
#include "documents/core/eccezioni/IntEccezDocForm.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// These edits have no data field behind them: TimerRitardoTimer writes their text after a lookup,
// and the textChanged links made in the constructor empty them.
QLineEdit* descrizione(QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);
    return e;
}

} // namespace

// Order matters in here: SourceArt and SourceEccez must exist before the edits bound to them, and
// TabArt needs its fields before it is opened. Tipo is a reference chosen from tipoPersona and
// supplies labels, table and column names, so the same code serves customers and suppliers.
TIntEccezDocForm::TIntEccezDocForm(QWidget* owner, TDataModuleLert& dm, const QString& persona, const QString& dataDoc,
                                   const QString& tipoPersona)
    : plat::Dialog(owner), TipoPersona(tipoPersona), Tipo(TipoEccezioni(tipoPersona)), DM(dm)
{
    setObjectName(QStringLiteral("IntEccezDocForm"));
    TTabXForm* ctx = DM.Contesto();
    setCaption(QStringLiteral("Riepilogo eccezioni collegate - Ditta:") + ctx->Ditta);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) setIconFile(icona);

    // Filters: the current article of the list, person, price model, date.
    auto* filtri = new QGridLayout;
    auto etichetta = [&](const QString& t, int riga, int colonna) {
        auto* l = new QLabel(t, this);
        filtri->addWidget(l, riga, colonna);
        return l;
    };
    SourceArt = new plat::DataSource(&TabArt, this);
    // Binding is by field name and happens before TabArt has fields, so a text can appear only
    // once the table is open and has a current row.
    auto articolo = [&](const char* campo, const char* nome) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(SourceArt);
        e->setDataField(QString::fromLatin1(campo));
        e->setReadOnly(true);
        return e;
    };
    LabelArtQ = etichetta(QStringLiteral("Art."), 0, 0);
    EditArtQ = articolo("ARTICOLO", "EditArtQ");
    EditEstQ = articolo("ESTENSIONE", "EditEstQ");
    EditEstQ->setMaximumWidth(50);
    filtri->addWidget(EditArtQ, 0, 1);
    filtri->addWidget(EditEstQ, 0, 2);
    LabelClasseQ = etichetta(QStringLiteral("C1."), 0, 3);
    EditClasseQ = articolo("CLASS1", "EditClasseQ");
    filtri->addWidget(EditClasseQ, 0, 4);
    LabelGruppoQ = etichetta(QStringLiteral("C2."), 0, 5);
    EditGruppoQ = articolo("CLASS2", "EditGruppoQ");
    filtri->addWidget(EditGruppoQ, 0, 6);
    LabelPersonaQ = etichetta(Tipo.EtichettaPersona, 1, 0);
    EditPersonaQ = new QLineEdit(persona, this);
    EditPersonaQ->setObjectName(QStringLiteral("EditPersonaQ"));
    // Spans two columns so that it sits under both the article edit and the extension edit of the
    // row above.
    filtri->addWidget(EditPersonaQ, 1, 1, 1, 2);
    LabelModelloPrezzoQ = etichetta(QStringLiteral("Mod. Pr."), 1, 3);
    EditModelloPrezzoQ = new QLineEdit(this);
    EditModelloPrezzoQ->setObjectName(QStringLiteral("EditModelloPrezzoQ"));
    filtri->addWidget(EditModelloPrezzoQ, 1, 4);
    LabelDataDocQ = etichetta(QStringLiteral("Data Doc."), 1, 5);
    EditDataDocQ = new QLineEdit(dataDoc, this);
    EditDataDocQ->setObjectName(QStringLiteral("EditDataDocQ"));
    EditDataDocQ->setReadOnly(true);
    filtri->addWidget(EditDataDocQ, 1, 6);

    // The article list, in memory.
    TabArt.addField(QStringLiteral("ARTICOLO"), plat::FieldType::Text, 20);
    TabArt.addField(QStringLiteral("ESTENSIONE"), plat::FieldType::Text, 3);
    // Holds the number the caller passes in; the window does not count again when it lists the
    // article.
    TabArt.addField(QStringLiteral("NECCEZ"), plat::FieldType::Integer);
    TabArt.addField(QStringLiteral("CLASS1"), plat::FieldType::Text, 10);
    TabArt.addField(QStringLiteral("CLASS2"), plat::FieldType::Text, 10);
    TabArt.open();
    // The classifications travel with the row because apriLista and two filter edits read them,
    // but the grid leaves them out and shows three columns. The flags are set before the model's
    // refreshColumns below, which builds the columns from them.
    TabArt.fieldByName(QStringLiteral("CLASS1")).visible = false;
    TabArt.fieldByName(QStringLiteral("CLASS2")).visible = false;
    LabelElencoArt = new QLabel(QStringLiteral("Elenco Art. Eccez."), this);
    GridArt = new QTableView(this);
    GridArt->setObjectName(QStringLiteral("GridArt"));
    GridArt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridArt->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* modelloArt = new plat::DatasetModel(&TabArt, GridArt);
    modelloArt->refreshColumns();
    GridArt->setModel(modelloArt);
    plat::bindTableView(GridArt, modelloArt);
    GridArt->setColumnWidth(0, 80);
    GridArt->setColumnWidth(1, 30);
    GridArt->setColumnWidth(2, 15);
    GridArt->verticalHeader()->hide();
    GridArt->setMaximumWidth(180);

    // The exceptions of the current article.
    QueryEccez.setDatabase(&ctx->IBDatabase1);
    QueryEccez.setTransaction(&ctx->IBTransaction1);
    SourceEccez = new plat::DataSource(&QueryEccez, this);
    SourceEccez->setAutoEdit(false);
    GridEccez = new TZynGrid(this);
    GridEccez->setObjectName(QStringLiteral("GridEccez"));
    GridEccez->CodiceProgetto = DM.CodiceProgetto;
    // The kind of person decides situation and table: customers get situation 0 on ECCEZIONI,
    // suppliers 112 on ECCEZIONIF. These properties are filled in before SetSorgenteDati gives the
    // grid its query.
    GridEccez->SetSituazione(Tipo.SituazioneGriglia);
    GridEccez->Utente = ctx->NumUtente;
    GridEccez->NomeTabella = Tipo.Tabella;
    GridEccez->TabellaPiccola = true;
    GridEccez->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    GridEccez->Ditta = ctx->Ditta;
    // While the grid runs a search it may close and open the query itself. The flag tells
    // apriLista not to replace the statement and chiudiLista not to save the layout during that
    // time.
    GridEccez->OnInizioRicerca = [this](TZynGrid&) { ricerca_ = true; };
    GridEccez->OnFineRicerca = [this](TZynGrid&) { ricerca_ = false; };
    // Both hooks sit on the query and not on the timer handler, so whoever opens or closes the
    // list outside a search passes through the same preparation and the same saving of the layout.
    QueryEccez.beforeOpen = [this](plat::Dataset& ds) { apriLista(ds); };
    QueryEccez.beforeClose = [this](plat::Dataset& ds) { chiudiLista(ds); };
    GridEccez->SetSorgenteDati(&QueryEccez);

    // Details of the current exception, read-only.
    auto* box = new QGroupBox(this);
    auto* d = new QGridLayout(box);
    EditCodice = dettaglio(box, d, 0, 0, QStringLiteral("Codice"), QStringLiteral("CODICE"));
    EditID = dettaglio(box, d, 0, 2, QStringLiteral("ID"), QStringLiteral("ID"));
    EditCodiceArticolo = dettaglio(box, d, 1, 0, QStringLiteral("Codice Articolo"), QStringLiteral("CODICEARTICOLO"));
    EditEstensioneArticolo =
        dettaglio(box, d, 1, 2, QStringLiteral("Estensione Articolo"), QStringLiteral("ESTENSIONEARTICOLO"));
    EditDescArticolo = descrizione(box);
    d->addWidget(EditDescArticolo, 1, 4, 1, 2);
    EditClassificazione1 =
        dettaglio(box, d, 2, 0, QStringLiteral("Classificazione 1"), QStringLiteral("CLASSIFICAZIONE1"));
    EditDescClassificazione1 = descrizione(box);
    d->addWidget(EditDescClassificazione1, 2, 2, 1, 2);
    EditClassificazione2 =
        dettaglio(box, d, 3, 0, QStringLiteral("Classificazione 2"), QStringLiteral("CLASSIFICAZIONE2"));
    EditDescClassificazione2 = descrizione(box);
    d->addWidget(EditDescClassificazione2, 3, 2, 1, 2);
    EditPersona = dettaglio(box, d, 4, 0, Tipo.TitoloPersona, Tipo.ColonnaPersona);
    EditDescPersona = descrizione(box);
    d->addWidget(EditDescPersona, 4, 2, 1, 2);
    EditModelloPrezzo = dettaglio(box, d, 5, 0, QStringLiteral("Modello Prezzo"), QStringLiteral("MODELLOPREZZO"));
    EditDescModelloPrezzo = descrizione(box);
    d->addWidget(EditDescModelloPrezzo, 5, 2, 1, 2);
    EditMLI = dettaglio(box, d, 2, 4, QStringLiteral("MLI"), QStringLiteral("MLI"));
    EditCodSconto = dettaglio(box, d, 3, 4, QStringLiteral("Codice Sconto"), QStringLiteral("CODSCONTO"));
    EditDataInserimento = dettaglio(box, d, 6, 0, QStringLiteral("Data Ins."), QStringLiteral("DATAINSERIMENTO"));
    EditInizioValidita = dettaglio(box, d, 6, 2, QStringLiteral("Inizio Val."), QStringLiteral("DATAINIZIOVALIDITA"));
    EditFineValidita = dettaglio(box, d, 6, 4, QStringLiteral("Fine Val."), QStringLiteral("DATAFINEVALIDITA"));
    EditTipo = dettaglio(box, d, 7, 0, QStringLiteral("Tipo"), QStringLiteral("TIPO"));
    EditDescrizione = dettaglio(box, d, 7, 2, QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"));
    EditNoteIntegrative =
        dettaglio(box, d, 7, 4, QStringLiteral("Note Integr."), QStringLiteral("NOTEINTEGRATIVE"));
    EditQuantita = dettaglio(box, d, 8, 0, QStringLiteral("Quantita"), QStringLiteral("QUANTITA"));
    EditPrezzoNetto = dettaglio(box, d, 8, 2, QStringLiteral("Prezzo Netto"), QStringLiteral("PREZZONETTO"));
    EditScontoNetto = dettaglio(box, d, 8, 4, QStringLiteral("Sconto Netto"), QStringLiteral("SCONTONETTO"));
    EditScontoExtra = dettaglio(box, d, 9, 0, QStringLiteral("Sconto Extra"), QStringLiteral("SCONTOEXTRA"));

    ButtonCopiaSQL = new QPushButton(QStringLiteral("Copia SQL"), this);
    ButtonCopiaSQL->setObjectName(QStringLiteral("ButtonCopiaSQL"));
    ButtonDisabilitaEccezioni = new QPushButton(QStringLiteral("&Disabilita temporaneamente eccezioni"), this);
    ButtonDisabilitaEccezioni->setObjectName(QStringLiteral("ButtonDisabilitaEccezioni"));
    // Hidden unless a caller shows it, since the button is of use only to a caller that reads
    // DisabilitaEccezioni afterwards.
    ButtonDisabilitaEccezioni->hide();
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    setButtonModalResult(ButtonChiudi, plat::mrCancel);

    auto* l = new QVBoxLayout(this);
    l->addLayout(filtri);
    auto* centro = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(LabelElencoArt);
    sinistra->addWidget(GridArt, 1);
    centro->addLayout(sinistra);
    auto* destra = new QVBoxLayout;
    destra->addWidget(GridEccez, 1);
    destra->addWidget(box);
    centro->addLayout(destra, 1);
    l->addLayout(centro, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ButtonCopiaSQL);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonDisabilitaEccezioni);
    pulsanti->addWidget(ButtonChiudi);
    l->addLayout(pulsanti);
    resize(900, 620);

    // Starting a running QTimer begins its interval again, so a burst of changes within 500 ms
    // ends in one refresh. Moving to another article can change both code and extension, for
    // example, and still reopens the list once.
    TimerEccezioni.setSingleShot(true);
    TimerEccezioni.setInterval(500);
    TimerRitardo.setSingleShot(true);
    TimerRitardo.setInterval(500);
    connect(&TimerEccezioni, &QTimer::timeout, this, &TIntEccezDocForm::TimerEccezioniTimer);
    connect(&TimerRitardo, &QTimer::timeout, this, &TIntEccezDocForm::TimerRitardoTimer);
    connect(EditArtQ, &QLineEdit::textChanged, this, [this] { EditArtQChange(); });
    connect(EditEstQ, &QLineEdit::textChanged, this, [this] { EditArtQChange(); });
    // Both signals are needed: a move within the list reports a scroll, while opening or closing
    // it replaces the data as a whole. The handler compares IDs, so hearing of the same row twice
    // does no harm.
    connect(&QueryEccez, &plat::Dataset::afterScroll, this, [this] { rigaEccezioneCambiata(); });
    connect(&QueryEccez, &plat::Dataset::dataReset, this, [this] { rigaEccezioneCambiata(); });
    // A changed code clears its description until the timer fills it again.
    const std::pair<QLineEdit*, QLineEdit*> svuota[] = {
        {EditCodiceArticolo, EditDescArticolo},
        {EditClassificazione1, EditDescClassificazione1},
        {EditClassificazione2, EditDescClassificazione2},
        {EditPersona, EditDescPersona},
        {EditModelloPrezzo, EditDescModelloPrezzo},
    };
    // Going from an exception for person 3000 to one without a person empties EditPersona, and
    // this link removes the old name at once instead of leaving it beside the new row until the
    // timer fires.
    for (const auto& [codice, desc] : svuota) connect(codice, &QLineEdit::textChanged, desc, &QLineEdit::clear);
    connect(ButtonCopiaSQL, &QPushButton::clicked, this, &TIntEccezDocForm::ButtonCopiaSQLClick);
    connect(ButtonDisabilitaEccezioni, &QPushButton::clicked, this, &TIntEccezDocForm::ButtonDisabilitaEccezioniClick);

    // The article read and the small lookups have a statement of their own, yet run on the same
    // transaction as the list, so counts, list and descriptions are read in one transaction as
    // long as nobody ends it in between.
    articolo_.setDatabase(&ctx->IBDatabase1);
    articolo_.setTransaction(&ctx->IBTransaction1);
    aux_.setDatabase(&ctx->IBDatabase1);
    aux_.setTransaction(&ctx->IBTransaction1);
    ctx->IBTransaction1.startIfNeeded();
    // A customer's price model; a missing customer leaves it empty.
    if (Tipo.Clienti && !persona.trimmed().isEmpty())
        EditModelloPrezzoQ->setText(primoValore(QStringLiteral("SELECT TIPOPREZZO FROM CLIENTI WHERE CODICE = :CODICE"),
                                                {{QStringLiteral("CODICE"), persona.trimmed()}}));
}

// C++ destroys TabArt and QueryEccez before the QObject base deletes the child widgets, so grid,
// model and data sources must let go of them here first. The hooks are removed before the query is
// closed; otherwise beforeClose would call chiudiLista and use a grid that has just lost its data.
// The layout has its chance to be saved earlier, in onClose.
TIntEccezDocForm::~TIntEccezDocForm()
{
    TimerEccezioni.stop();
    TimerRitardo.stop();
    QueryEccez.beforeClose = nullptr;
    QueryEccez.beforeOpen = nullptr;
    GridEccez->SetSorgenteDati(nullptr);
    if (auto* m = qobject_cast<plat::DatasetModel*>(GridArt->model())) m->setDataset(nullptr);
    SourceArt->setDataSet(nullptr);
    SourceEccez->setDataSet(nullptr);
    QueryEccez.close();
}

// Takes two cells, the title at colonna and the edit at colonna + 1: a call with column 2 fills
// columns 2 and 3, so neighbours in a row are placed two apart. SourceEccez must already exist.
plat::DBEdit* TIntEccezDocForm::dettaglio(QWidget* padre, QGridLayout* l, int riga, int colonna, const QString& titolo,
                                          const QString& campo)
{
    auto* e = new plat::DBEdit(padre);
    e->setObjectName(QStringLiteral("Edit_") + campo);
    e->setDataSource(SourceEccez);
    e->setDataField(campo);
    e->setReadOnly(true);
    l->addWidget(new QLabel(titolo, padre), riga, colonna);
    l->addWidget(e, riga, colonna + 1);
    return e;
}

// Reads the edits anew at each call, so a person or model changed by hand takes effect at the next
// count or refresh. Surrounding blanks are dropped, and a text that is no dd/MM/yyyy date gives an
// invalid Data.
TFiltroEccezioni TIntEccezDocForm::filtro() const
{
    TFiltroEccezioni f;
    f.Persona = EditPersonaQ->text().trimmed();
    f.ModelloPrezzo = EditModelloPrezzoQ->text().trimmed();
    f.Data = DataFiltroEccezioni(EditDataDocQ->text());
    return f;
}

// Returns the first column of the first row, trimmed. A missing row and a blank value both come
// back as an empty string, so callers cannot tell them apart. aux_ is closed before returning
// because the next lookup, or the loading of the exclusions, uses the same statement.
QString TIntEccezDocForm::primoValore(const QString& sql, const ParametriSql& p)
{
    DM.Contesto()->IBTransaction1.startIfNeeded();
    ImpostaIstruzione(aux_, sql, p);
    aux_.execQuery();
    const QString v = aux_.eof() ? QString() : aux_.field(0).asString().trimmed();
    aux_.close();
    return v;
}

// Meant to be called once per document row. The first count under a filter lets the statement
// apply the exclusions; the second loads them into escluse_, and from then on a simpler count is
// made and the excluded ones are subtracted. Both ways must give the same number. An invalid date
// returns 0 before the database is touched.
int TIntEccezDocForm::ContaEccezioni(const QString& codice, const QString& estensione)
{
    const TFiltroEccezioni f = filtro();
    if (!f.Data.isValid()) return 0;
    TTabXForm* ctx = DM.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    const TArticoloEccezioni a = LeggiArticoloEccezioni(articolo_, codice, estensione);
    // The control character keeps the parts apart: person 30 with model 3 and person 3 with model
    // 03 would otherwise both begin with 303. A new key drops the loaded exclusions, which belong
    // to the old filter; under an unchanged key they are not read again.
    const QString chiave = f.Persona + QChar(0x1f) + f.ModelloPrezzo + QChar(0x1f) + f.Data.toString(Qt::ISODate);
    if (chiave != filtroContato_) {
        filtroContato_ = chiave;
        conteggiFiltro_ = 0;
        escluse_.reset();
    }
    // Compares with exactly 2, so the exclusions are loaded once per filter. The object is built
    // apart and moved in after Carica returns: if loading throws, escluse_ stays empty and later
    // counts keep the exclusions in their statement.
    if (++conteggiFiltro_ == 2) {
        auto e = std::make_unique<TEscluseEccezioni>();
        e->Carica(aux_, Tipo, f);
        escluse_ = std::move(e);
    }
    // The text depends on the form of the article condition and on whether exclusions are left
    // out, so it serves as the key of the prepared statements. Person, model, date and article
    // values go in as parameters and do not multiply the entries.
    const QString sql = TestoEccezioniApplicabili(Tipo, QStringLiteral("COUNT(*)"), a, !escluse_);
    std::unique_ptr<plat::Statement>& st = conta_[sql];
    if (!st) st = std::make_unique<plat::Statement>(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(*st, sql, ParametriEccezioni(f, a));
    st->execQuery();
    const int n = st->eof() ? 0 : st->field(0).asInteger();
    st->close();
    // With three matching exceptions, two of them excluded for the person or model, the plain
    // count gives 3 and Conta gives 2, so the result is 1. Conta must look at the same article, or
    // it would subtract exceptions that were not counted.
    return escluse_ ? n - escluse_->Conta(a) : n;
}

// Stores the classifications beside the code, so that apriLista can build its statement without
// reading the article again. Duplicates are accepted; a caller that wants an article listed once
// must see to it.
void TIntEccezDocForm::AggiungiArticoloInMemoria(const QString& codice, const QString& estensione, int numero)
{
    TTabXForm* ctx = DM.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    const TArticoloEccezioni a = LeggiArticoloEccezioni(articolo_, codice, estensione);
    TabArt.append();
    TabArt.fieldByName(QStringLiteral("ARTICOLO")).setValue(codice);
    TabArt.fieldByName(QStringLiteral("ESTENSIONE")).setValue(estensione);
    TabArt.fieldByName(QStringLiteral("NECCEZ")).setValue(numero);
    TabArt.fieldByName(QStringLiteral("CLASS1")).setValue(a.Classificazione1);
    TabArt.fieldByName(QStringLiteral("CLASS2")).setValue(a.Classificazione2);
    TabArt.post();
}

void TIntEccezDocForm::EditArtQChange()
{
    TimerEccezioni.start();
}

void TIntEccezDocForm::TimerEccezioniTimer()
{
    TimerEccezioni.stop();
    // Closing comes before the test for an empty article list, so the exceptions of an earlier
    // article do not stay on screen. It also triggers chiudiLista, which saves the grid's layout
    // before the reopening loads it again.
    QueryEccez.close();
    // Without an article there is nothing to list.
    if (TabArt.isEmpty()) return;
    QueryEccez.open();
}

// Runs just before QueryEccez opens and gives it the statement, the parameters and the grid's
// layout. It works on the current row of TabArt, so the table must not be empty;
// TimerEccezioniTimer checks that beforehand.
void TIntEccezDocForm::apriLista(plat::Dataset&)
{
    if (ricerca_) return;
    TArticoloEccezioni a;
    a.Codice = TabArt.fieldByName(QStringLiteral("ARTICOLO")).asString();
    a.Classificazione1 = TabArt.fieldByName(QStringLiteral("CLASS1")).asString();
    a.Classificazione2 = TabArt.fieldByName(QStringLiteral("CLASS2")).asString();
    SQLEccezioni = TestoEccezioniApplicabili(Tipo, QStringLiteral("*"), a);
    DM.Contesto()->IBTransaction1.startIfNeeded();
    QueryEccez.setSql(SQLEccezioni);
    // Parameters of the previous statement are dropped first, because another article may need a
    // different form of the condition with other names.
    QueryEccez.clearParams();
    for (const auto& p : ParametriEccezioni(filtro(), a)) QueryEccez.setParam(p.first, p.second);
    GridEccez->SQLIniziale = SQLEccezioni.split(QLatin1Char('\n'));
    GridEccez->CaricaAspettoGriglia();
}

// The layout is left alone during a search, while the user is still editing it, and when the query
// was not open, as on the first close that TimerEccezioniTimer makes.
void TIntEccezDocForm::chiudiLista(plat::Dataset& ds)
{
    if (!ricerca_ && !GridEccez->AspettoInModifica() && ds.active()) GridEccez->SalvaAspettoGriglia();
}

// Stops the timers so that no refresh fires after the window has closed. The query itself stays
// open until the destructor, which closes it without hooks, so the layout is saved here.
void TIntEccezDocForm::onClose(plat::CloseAction&)
{
    TimerEccezioni.stop();
    TimerRitardo.stop();
    if (QueryEccez.active() && !GridEccez->AspettoInModifica()) GridEccez->SalvaAspettoGriglia();
}

void TIntEccezDocForm::rigaEccezioneCambiata()
{
    const QVariant id = QueryEccez.active() && !QueryEccez.isEmpty()
                            ? QueryEccez.fieldByName(QStringLiteral("ID")).value()
                            : QVariant();
    // A repeated signal for the same exception must not start the lookups again. Without a current
    // row the ID is invalid, and then the timer does start, so that its handler can clear the
    // descriptions.
    if (id == ultimoID_ && id.isValid()) return;
    ultimoID_ = id;
    TimerRitardo.start();
}

// Clears the five descriptions first, so that a code which is blank or finds no row leaves an
// empty edit and not the text of the previous exception. The lookups wait for this timer to spare
// the database while the user scrolls quickly.
void TIntEccezDocForm::TimerRitardoTimer()
{
    TimerRitardo.stop();
    for (QLineEdit* e : {EditDescArticolo, EditDescClassificazione1, EditDescClassificazione2, EditDescPersona,
                         EditDescModelloPrezzo})
        e->clear();
    if (!QueryEccez.active() || QueryEccez.isEmpty()) return;
    auto campo = [this](const QString& n) { return QueryEccez.fieldByName(n).asString().trimmed(); };
    const QString articolo = campo(QStringLiteral("CODICEARTICOLO"));
    const QString c1 = campo(QStringLiteral("CLASSIFICAZIONE1"));
    const QString c2 = campo(QStringLiteral("CLASSIFICAZIONE2"));
    const QString persona = campo(Tipo.ColonnaPersona);
    // The lookup below compares it with the ID cast to text, so a model such as BASE finds no row
    // instead of failing on a conversion to a number.
    const QString modello = campo(QStringLiteral("MODELLOPREZZO"));
    const ParametriSql art{{QStringLiteral("CODICE"), articolo},
                           {QStringLiteral("ESTENSIONE"), campo(QStringLiteral("ESTENSIONEARTICOLO"))}};
    // COALESCE is needed because in SQL a NULL extension equals nothing, not even another NULL;
    // without it an article stored with a NULL extension would not be found.
    if (!articolo.isEmpty())
        EditDescArticolo->setText(primoValore(
            QStringLiteral("SELECT DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
            art));
    // The classification descriptions are those of the exception's article.
    if (!c1.isEmpty())
        EditDescClassificazione1->setText(
            primoValore(QStringLiteral("SELECT C.DESCRIZIONE1 FROM ANAMAG A JOIN CLASSIFICAZIONE1 C ON C.DESCRIZIONE = "
                                       "A.CLASSIFICAZIONE1 WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = :ESTENSIONE"),
                        art));
    if (!c2.isEmpty())
        EditDescClassificazione2->setText(
            primoValore(QStringLiteral("SELECT C.DESCRIZIONE1 FROM ANAMAG A JOIN CLASSIFICAZIONE2 C ON C.DESCRIZIONE = "
                                       "A.CLASSIFICAZIONE2 WHERE A.CODICE = :CODICE AND COALESCE(A.ESTENSIONE, '') = :ESTENSIONE"),
                        art));
    if (!persona.isEmpty())
        EditDescPersona->setText(primoValore(Tipo.Clienti ? QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE")
                                                          : QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE"),
                                             {{QStringLiteral("CODICE"), persona}}));
    // The name of the exception's own price model.
    if (Tipo.Clienti && !modello.isEmpty())
        EditDescModelloPrezzo->setText(
            primoValore(QStringLiteral("SELECT NOME FROM FASCESC WHERE CAST(ID AS VARCHAR(20)) = :MODELLO"),
                        {{QStringLiteral("MODELLO"), modello}}));
}

// Copies the statement of the last refresh, or nothing if the list has not been opened yet. The
// person, model and date are set as parameters and do not appear as values in the text.
void TIntEccezDocForm::ButtonCopiaSQLClick()
{
    plat::setClipboardText(SQLEccezioni);
    plat::messageDlg(QStringLiteral("SQL copiato nel ClipBoard"), plat::MsgType::Information, plat::mbOK);
}

// The caller learns of the choice from DisabilitaEccezioni or from mrOk, as against the mrCancel
// of the close button. Nothing is switched off here.
void TIntEccezDocForm::ButtonDisabilitaEccezioniClick()
{
    DisabilitaEccezioni = true;
    setModalResult(plat::mrOk);
    close();
}

} // namespace warf
