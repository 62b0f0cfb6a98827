/*
 * Shows the invoices and receipts of the current vehicle in two pairs of grids, headers beside
 * rows, and prints them as a paged report. Inizializza comes first and binds grids, timers and
 * stored settings; AggiornaStorico then reopens the lists for the vehicle, and moving between
 * headers reloads rows and customer name through short timers. Stampa does not use the grids:
 * leggiDocumenti reads the documents afresh, RiempiStoricoTipo lays them out as numbered lines on
 * numbered pages in two memory tables, and the report function receives those. Screen and print
 * share the context's database and transaction. ChiudiStorico has to run while the context still
 * exists, because closing a list stores its grid layout.
 */
#include "parties/veicoli/StoricoVeicoli.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <map>

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "parties/pages/SostegniPagine.h"
#include "parties/veicoli/DMAutoM.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// Keys of the page's stored settings. Inizializza reads them and SalvaImpostazioni writes them, so
// both must keep the same key and the same text format.
const QString kRaggDoc = QStringLiteral("VeicoliMStorico_RaggDoc");
const QString kSplitter = QStringLiteral("VeicoliMStorico_Splitter");
const QString kOrdDoc = QStringLiteral("VeicoliMStorico_OrdDocStampa");
// Serves both as the fallback when no valid page length is configured and as the limit above which
// Stampa asks for confirmation. The message texts in Stampa spell out 53 themselves and must
// change along with it.
constexpr int kMassimoRighe = 53;

// A grid on its query, on the layout protocol of the module's grids: the
// opening statement is copied into the grid and the stored layout applied
// before each opening, the layout stored before each closing, except while
// the grid runs its own search.
void collegaGriglia(TZynGrid* g, plat::Query& q, TTabXForm* ctx, const QString& tabella, int situazione,
                    const QString& sql)
{
    // The grid's identity (project, situation, user, table, company) is filled in before
    // SetSorgenteDati at the end, because binding a grid reads the user's settings for it.
    g->CodiceProgetto = TDataModuleAutoM::CodiceProgetto;
    g->SetSituazione(situazione);
    g->Utente = ctx->NumUtente;
    g->NomeTabella = tabella;
    g->DirectoryBin = ctx->GetV(QStringLiteral("BinDir"));
    g->Ditta = ctx->Ditta;
    // One flag shared by the two grid callbacks and the two query handlers. The shared pointer
    // keeps it alive after this function returns, for as long as one of those closures exists.
    auto ricerca = std::make_shared<bool>(false);
    g->OnInizioRicerca = [ricerca](TZynGrid&) { *ricerca = true; };
    g->OnFineRicerca = [ricerca](TZynGrid&) { *ricerca = false; };
    q.setDatabase(&ctx->IBDatabase1);
    q.setTransaction(&ctx->IBTransaction1);
    q.setSql(sql);
    // The grid adds its sort to the statement: every opening starts again
    // from the list's own text (the bound values stay).
    q.beforeOpen = [g, &q, ricerca, sql](plat::Dataset&) {
        // During the grid's own search the statement is left as the grid prepared it. Resetting it
        // here would throw away what the search put there.
        if (*ricerca) return;
        q.setSql(sql);
        g->SQLIniziale = sql.split(QLatin1Char('\n'));
        g->CaricaAspettoGriglia();
    };
    // The layout is stored only from an open query, so the close that precedes a first opening
    // cannot overwrite the stored layout with that of a grid that has shown nothing. Closes made
    // during a search are skipped as well.
    q.beforeClose = [g, &q, ricerca](plat::Dataset&) {
        if (!*ricerca && q.active()) g->SalvaAspettoGriglia();
    };
    g->SetSorgenteDati(&q);
}

// Builds one half of the page: a bold title with the customer label beside it, and below them the
// header grid and the rows grid at equal width. The label and the grids go back through the
// reference parameters; all of them are children of the returned panel, which deletes them.
QWidget* pannello(const QString& titolo, QWidget* parent, QLabel*& cliente, TZynGrid*& testate, TZynGrid*& righe,
                  const QString& nome)
{
    auto* p = new QWidget(parent);
    p->setObjectName(nome);
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(2, 2, 2, 2);
    auto* alto = new QHBoxLayout;
    auto* t = new QLabel(titolo, p);
    t->setStyleSheet(QStringLiteral("font-weight: bold;"));
    alto->addWidget(t);
    cliente = new QLabel(p);
    alto->addWidget(cliente, 1);
    v->addLayout(alto);
    auto* h = new QHBoxLayout;
    testate = new TZynGrid(p);
    righe = new TZynGrid(p);
    h->addWidget(testate, 1);
    h->addWidget(righe, 1);
    v->addLayout(h, 1);
    return p;
}
} // namespace

// ---------------------------------------------------------------- print tables

void CreaTabelleStorico(plat::MemTable& righe, plat::MemTable& pagine)
{
    // Closing and clearing the fields first lets the same tables be prepared again without
    // doubling their columns. The text widths below (20, 20, 5, 50 and 160) are the lengths to
    // which RiempiStoricoTipo cuts its values, so a width and its cut must change together.
    righe.close();
    righe.clearFields();
    righe.addField(QStringLiteral("Codice"), plat::FieldType::Text, 20);
    righe.addField(QStringLiteral("CodiceForn"), plat::FieldType::Text, 20);
    righe.addField(QStringLiteral("Quantita"), plat::FieldType::Numeric, 18, 2);
    righe.addField(QStringLiteral("UDM"), plat::FieldType::Text, 5);
    righe.addField(QStringLiteral("Descrizione"), plat::FieldType::Text, 50);
    righe.addField(QStringLiteral("DescrizioneTestata"), plat::FieldType::Text, 160);
    righe.addField(QStringLiteral("NumeroPagina"), plat::FieldType::Integer);
    righe.addField(QStringLiteral("NumeroRiga"), plat::FieldType::Integer);
    righe.addField(QStringLiteral("Tipo"), plat::FieldType::Integer);
    righe.open();
    // One record per page. Its NumeroPagina matches the NumeroPagina carried by each line in the
    // rows table.
    pagine.close();
    pagine.clearFields();
    pagine.addField(QStringLiteral("NumeroPagina"), plat::FieldType::Integer);
    pagine.open();
}

// Lays out one kind of document line by line, doing the paging itself. Tipo tells the lines apart:
// 1 is a heading text, 2 the line after the headings, 3 an article row, 4 the separator between
// grouped documents, 5 a row without description. Both tables must already be open, and pagina
// holds the last page number used so far.
void RiempiStoricoTipo(plat::MemTable& righe, plat::MemTable& pagine, int& pagina, const QString& nomeTipo,
                       const std::vector<TDocumentoStorico>& documenti, const TOpzioniStorico& o)
{
    const int totale = int(documenti.size());
    // A kind without documents adds nothing and leaves pagina as it was, so it does not produce an
    // empty page.
    if (totale == 0) return;
    const int n = o.RighePerPagina;
    int linea = 0;
    auto nuovaPagina = [&] {
        ++pagina;
        linea = 0;
        pagine.append();
        pagine.fieldByName(QStringLiteral("NumeroPagina")).setValue(pagina);
        pagine.post();
    };
    // Appends one line on the current page. The callback fills the extra fields between append and
    // post, while the record is still being edited; an empty callback leaves a line with only
    // page, line number and type.
    auto aggiungi = [&](int tipo, const std::function<void()>& valori) {
        ++linea;
        righe.append();
        righe.fieldByName(QStringLiteral("NumeroPagina")).setValue(pagina);
        righe.fieldByName(QStringLiteral("NumeroRiga")).setValue(linea);
        righe.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
        if (valori) valori();
        righe.post();
    };
    auto testata = [&](const QString& t) {
        aggiungi(1, [&] { righe.fieldByName(QStringLiteral("DescrizioneTestata")).setValue(t.left(160)); });
    };
    // When grouping, each kind opens its own first page, so receipts do not continue on the last
    // invoice page. Without grouping the loop opens a page for each document instead.
    if (o.Raggruppa) nuovaPagina();
    for (int k = 1; k <= totale; ++k) {
        const TDocumentoStorico& d = documenti[size_t(k - 1)];
        if (!o.Raggruppa) {
            nuovaPagina();
        } else if (linea + 3 + (k > 1 ? 1 : 0) >= n) {
            nuovaPagina();
        } else if (k > 1) {
            aggiungi(4, {});
        }
        // The count runs within the kind, not over the whole print: the second of five invoices
        // reads "Fattura corrente: 2 di 5", and the receipts start again from 1.
        QString t = nomeTipo + QStringLiteral(" corrente: ") + QString::number(k) + QStringLiteral(" di ") +
                    QString::number(totale);
        if (o.OperatoreInTestata && !d.Operatore.isEmpty())
            t += QStringLiteral(" (Operatore: ") + d.Operatore + QLatin1Char(')');
        testata(t);
        testata(QStringLiteral("Data: ") + d.Data + QStringLiteral("  Nr.: ") + d.Numero + QStringLiteral(" - Targa: ") +
                o.Targa + QStringLiteral(" - Km.: ") + d.Km + QStringLiteral(" - Cli.: ") + d.RagSoc);
        aggiungi(2, {});
        for (size_t i = 0; i < d.Righe.size(); ++i) {
            const TDocumentoStorico::Riga& r = d.Righe[i];
            // A row counts as empty when its description is empty, even if it has a code or a
            // quantity. It is then left out, or printed as a lone "." when RigheVuote is set; a
            // row left out uses no line.
            if (!r.Descrizione.isEmpty()) {
                aggiungi(3, [&] {
                    righe.fieldByName(QStringLiteral("Codice")).setValue(r.Codice.left(20));
                    righe.fieldByName(QStringLiteral("CodiceForn")).setValue(r.CodiceForn.left(20));
                    righe.fieldByName(QStringLiteral("Quantita")).setValue(r.Quantita);
                    righe.fieldByName(QStringLiteral("UDM")).setValue(r.UDM.left(5));
                    righe.fieldByName(QStringLiteral("Descrizione")).setValue(r.Descrizione.left(50));
                });
            } else if (o.RigheVuote) {
                aggiungi(5, [&] { righe.fieldByName(QStringLiteral("Descrizione")).setValue(QStringLiteral(".")); });
            }
            if (i + 1 < d.Righe.size() && linea >= n) nuovaPagina();
        }
    }
}

// ---------------------------------------------------------------- frame

TFrameVeicoliMStorico::FunzioneStampaMemoria& TFrameVeicoliMStorico::StampaMemoria()
{
    // The function is kept in a local static and returned by reference, so assigning to the result
    // replaces the print call for every frame in the process.
    static FunzioneStampaMemoria f = [](plat::Dataset& righe, plat::MemTable*& pagine, TTabXForm*& ctx) {
        return ChiamaShowKwel11VTMemFormD(righe, pagine, ctx, QStringLiteral("Kwel"));
    };
    return f;
}

TFrameVeicoliMStorico::TFrameVeicoliMStorico(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameVeicoliMStorico"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Veicolo:"), this));
    // These fields are bound to SourceVeicoli while it has no dataset yet; Inizializza attaches
    // the vehicle query later.
    for (const char* c : {"CODICEVEICOLO", "MARCA", "MODELLO"}) barra->addWidget(CampoSolaLettura(this, &SourceVeicoli, QLatin1String(c)));
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    CheckRaggruppa = new QCheckBox(QStringLiteral("Stampa raggruppando Doc."), this);
    // The position in this list is what counts: Stampa takes index 1 as descending, and
    // SalvaImpostazioni stores the index. Reordering the choices would change the meaning of
    // settings already stored.
    GruppoOrdinamento = new TGruppoScelte(QStringLiteral("Ordinamento doc. in stampa"),
                                          {QStringLiteral("Crescente"), QStringLiteral("Decrescente")},
                                          {QStringLiteral("0"), QStringLiteral("1")}, this);
    barra->addWidget(CheckRaggruppa);
    barra->addWidget(GruppoOrdinamento);
    barra->addStretch();
    barra->addWidget(ButtonStampa);
    barra->addWidget(ButtonChiudi);
    v->addLayout(barra);
    Splitter = new QSplitter(Qt::Vertical, this);
    PanelRicevute = pannello(QStringLiteral("RICEVUTE"), Splitter, LabelClienteRicevuta, Ricevute_GridT, Ricevute_GridR,
                             QStringLiteral("PanelRicevute"));
    LabelPercorsoTemporaneo = new QLabel(PanelRicevute);
    LabelPercorsoTemporaneo->setObjectName(QStringLiteral("LabelPercorsoTemporaneo"));
    // The cast relies on pannello giving its panel a QVBoxLayout as top layout.
    static_cast<QVBoxLayout*>(PanelRicevute->layout())->addWidget(LabelPercorsoTemporaneo);
    PanelFatture = pannello(QStringLiteral("FATTURE"), Splitter, LabelClienteFattura, Fatture_GridT, Fatture_GridR,
                            QStringLiteral("PanelFatture"));
    Splitter->addWidget(PanelRicevute);
    Splitter->addWidget(PanelFatture);
    v->addWidget(Splitter, 1);
    Ricevute_GridT->setObjectName(QStringLiteral("Ricevute_GridT"));
    Ricevute_GridR->setObjectName(QStringLiteral("Ricevute_GridR"));
    Fatture_GridT->setObjectName(QStringLiteral("Fatture_GridT"));
    Fatture_GridR->setObjectName(QStringLiteral("Fatture_GridR"));
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { Stampa(); });
}

TFrameVeicoliMStorico::~TFrameVeicoliMStorico()
{
    // The grids are not bound again here (that reads the user's grid
    // settings): the window that holds the frame may have let its archive
    // go already. The queries' handlers are dropped instead.
    for (plat::Query* q : {&QueryRicevuteT, &QueryRicevuteR, &QueryFattureT, &QueryFattureR}) {
        q->beforeOpen = nullptr;
        q->beforeClose = nullptr;
        q->afterScrollHandler = nullptr;
        q->close();
    }
    // The vehicle query belongs to the window, so the source only lets go of it.
    SourceVeicoli.setDataSet(nullptr);
}

// Needs Modulo to be set, since the context is taken from it without a check. It opens none of the
// lists; AggiornaStorico does that.
void TFrameVeicoliMStorico::Inizializza()
{
    TTabXForm* ctx = Modulo->Contesto();
    SourceVeicoli.setDataSet(Veicoli);
    // The parameter names are fixed by other methods: AggiornaStorico binds CODICEVEICOLO on the
    // header queries, and apriRighe binds ID on the rows queries, whatever the column it is
    // compared with.
    collegaGriglia(Ricevute_GridT, QueryRicevuteT, ctx, QStringLiteral("CORRISP"), TDataModuleAutoM::SitGrigliaRicevuteT,
                   QStringLiteral("SELECT * FROM CORRISP WHERE CODICEVEICOLO = :CODICEVEICOLO"));
    collegaGriglia(Ricevute_GridR, QueryRicevuteR, ctx, QStringLiteral("RCORRISP"), TDataModuleAutoM::SitGrigliaRicevuteR,
                   QStringLiteral("SELECT * FROM RCORRISP WHERE CODICEDOCUMENTO = :ID"));
    collegaGriglia(Fatture_GridT, QueryFattureT, ctx, QStringLiteral("FATTURE"), TDataModuleAutoM::SitGrigliaFattureT,
                   QStringLiteral("SELECT * FROM FATTURE WHERE CODICEVEICOLO = :CODICEVEICOLO"));
    collegaGriglia(Fatture_GridR, QueryFattureR, ctx, QStringLiteral("RIGHE"), TDataModuleAutoM::SitGrigliaFattureR,
                   QStringLiteral("SELECT * FROM RIGHE WHERE CODICEFATTURA = :ID"));
    // The rows and the customer's name follow the current header after a pause.
    CollegaDecodifica(TimerRicevuteR, 200, this, [this] { apriRighe(QueryRicevuteT, QueryRicevuteR, "ID"); });
    CollegaDecodifica(TimerFattureR, 200, this, [this] { apriRighe(QueryFattureT, QueryFattureR, "ID"); });
    CollegaDecodifica(TimerClienteRicevuta, 200, this, [this] { mostraCliente(QueryRicevuteT, LabelClienteRicevuta); });
    CollegaDecodifica(TimerClienteFattura, 200, this, [this] { mostraCliente(QueryFattureT, LabelClienteFattura); });
    // Each move to another header restarts both timers, so running quickly through the list does
    // not read rows and customer for each header passed.
    QueryRicevuteT.afterScrollHandler = [this](plat::Dataset&) {
        RiavviaDecodifica(TimerRicevuteR);
        RiavviaDecodifica(TimerClienteRicevuta);
    };
    QueryFattureT.afterScrollHandler = [this](plat::Dataset&) {
        RiavviaDecodifica(TimerFattureR);
        RiavviaDecodifica(TimerClienteFattura);
    };

    // The user's settings of the page.
    CheckRaggruppa->setChecked(ctx->ValoreTabX(kRaggDoc, true) == QLatin1String("1"));
    bool ok = false;
    // The stored number is the height of the upper panel, 184 if it cannot be read. The lower one
    // gets what remains of 600 but at least 100: 184 gives 416, while 550 would leave 50 and gives
    // 100. QSplitter then scales both to the space it really has.
    int altezza = ctx->ValoreTabX(kSplitter, true).trimmed().toInt(&ok);
    if (!ok) altezza = 184;
    Splitter->setSizes({altezza, std::max(100, 600 - altezza)});
    int ordine = ctx->ValoreTabX(kOrdDoc, true).trimmed().toInt(&ok);
    if (!ok) ordine = 0;
    GruppoOrdinamento->SetItemIndex(ordine);

    // Where the print's temporary file goes.
    const QString tab = ctx->GetV(QStringLiteral("TabTempDir")).trimmed();
    // The converted path serves only to test that the directory exists; the setting is kept as
    // written. If it is missing or is not a directory, the Report folder under BinDir is used, and
    // the label warns against several previews at once.
    if (!tab.isEmpty() && QFileInfo(plat::toLocalPath(tab)).isDir()) {
        PercorsoTemporaneo = tab;
        LabelPercorsoTemporaneo->setText(QStringLiteral("file temporaneo per visualizza creato in\r\n") + tab);
    } else {
        PercorsoTemporaneo = plat::withTrailingSeparator(ctx->GetV(QStringLiteral("BinDir"))) + QStringLiteral("Report/");
        LabelPercorsoTemporaneo->setText(QStringLiteral("nessuna directory tmp valida impostata per l'utente\r\n"
                                                        "file temporaneo per visualizza creato in\r\n") +
                                         PercorsoTemporaneo +
                                         QStringLiteral("\r\nAttenzione a non effettuare più visualizza simultanei"));
    }
}

void TFrameVeicoliMStorico::SalvaImpostazioni()
{
    // Without Modulo there is no context to write to, as when the frame was never set up.
    if (!Modulo) return;
    TTabXForm* ctx = Modulo->Contesto();
    try {
        ctx->SettaValoreTabX(kRaggDoc, CheckRaggruppa->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), true);
        ctx->SettaValoreTabX(kSplitter, QString::number(Splitter->sizes().value(0)), true);
        ctx->SettaValoreTabX(kOrdDoc, QString::number(GruppoOrdinamento->ItemIndex()), true);
    } catch (const std::exception&) {
        // Settings of the page: a failure to keep them loses nothing else.
    }
}

// The timers stop first, because one that fired later would reopen a rows query just closed. Each
// query closes in its own try block, so a failure on one does not leave the others open.
void TFrameVeicoliMStorico::ChiudiStorico()
{
    for (QTimer* t : {&TimerRicevuteR, &TimerFattureR, &TimerClienteRicevuta, &TimerClienteFattura}) t->stop();
    for (plat::Query* q : {&QueryRicevuteR, &QueryFattureR, &QueryRicevuteT, &QueryFattureT}) {
        try {
            q->close();
        } catch (const std::exception&) {
        }
    }
}

void TFrameVeicoliMStorico::AbilitaControlli(bool on)
{
    ButtonChiudi->setEnabled(on);
    ButtonStampa->setEnabled(on);
}

// Reloads the page for the current vehicle. With no current vehicle the code is an empty text and
// the header queries are reopened with it all the same.
void TFrameVeicoliMStorico::AggiornaStorico()
{
    const QString codice = Veicoli && Veicoli->active() && !Veicoli->isEmpty()
                               ? Veicoli->fieldByName(QStringLiteral("CODICEVEICOLO")).asString()
                               : QString();
    // The query is closed before the new code is bound, which also stores the grid layout. Each
    // list has its own try block, so an error on the receipts is reported and the invoices are
    // still opened.
    for (plat::Query* q : {&QueryRicevuteT, &QueryFattureT}) {
        try {
            q->close();
            q->setParam(QStringLiteral("CODICEVEICOLO"), codice);
            q->open();
        } catch (const std::exception& e) {
            errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"),
                               QString::fromUtf8(e.what())));
        }
    }
    // Rows and customer names are loaded at once here instead of waiting for the timers.
    apriRighe(QueryRicevuteT, QueryRicevuteR, "ID");
    apriRighe(QueryFattureT, QueryFattureR, "ID");
    mostraCliente(QueryRicevuteT, LabelClienteRicevuta);
    mostraCliente(QueryFattureT, LabelClienteFattura);
}

void TFrameVeicoliMStorico::apriRighe(plat::Query& testate, plat::Query& righe, const char* colonnaDocumento)
{
    try {
        righe.close();
        const bool c = testate.active() && !testate.isEmpty();
        // Without a current header the parameter is null. In SQL a comparison with null matches no
        // row, so the rows grid is open but empty and does not keep the previous document's rows.
        righe.setParam(QStringLiteral("ID"), c ? testate.fieldByName(QLatin1String(colonnaDocumento)).value() : QVariant());
        righe.open();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno durante l'apertura della tabella"), QString::fromUtf8(e.what())));
    }
}

void TFrameVeicoliMStorico::mostraCliente(plat::Query& testate, QLabel* etichetta)
{
    if (!testate.active() || testate.isEmpty()) {
        etichetta->clear();
        return;
    }
    // The code is shown even if the name cannot be read or is empty: code 12 gives "12" alone, or
    // "12", two spaces and the name. A failed lookup is not reported, as this runs on moving
    // through the list.
    const QString codice = testate.fieldByName(QStringLiteral("CODICECLIENTE")).asString();
    bool trovato = false;
    QString ragSoc;
    try {
        ragSoc = LeggiDescrizione(Modulo->Contesto()->IBDatabase1,
                                  QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"), codice);
        trovato = true;
    } catch (const std::exception&) {
    }
    etichetta->setText(codice + (trovato && !ragSoc.isEmpty() ? QStringLiteral("  ") + ragSoc : QString()));
}

// Reads the documents of one kind in two passes, headers first and then the rows of all of them,
// and joins the two in memory. Table and column names go straight into the SQL text, so they must
// be fixed names from the code; the vehicle code is bound as a parameter. It takes for granted
// that Veicoli has a current record, which Stampa checks.
std::vector<TDocumentoStorico> TFrameVeicoliMStorico::leggiDocumenti(const QString& tabella, const QString& tabellaRighe,
                                                                     const QString& colonnaRighe,
                                                                     const QString& colonnaQuantita, bool decrescente)
{
    TTabXForm* ctx = Modulo->Contesto();
    const QString codice = Veicoli->fieldByName(QStringLiteral("CODICEVEICOLO")).asString();
    const QString verso = decrescente ? QStringLiteral(" DESC") : QString();
    std::vector<TDocumentoStorico> documenti;
    // Maps a document ID to its position in the vector. It is needed because the documents are in
    // date order while the rows arrive in order of document ID. Positions stay valid as the vector
    // grows, which pointers to its elements would not.
    std::map<qint64, size_t> indice;
    plat::Transaction& tr = ctx->IBTransaction1;
    tr.startIfNeeded();
    {
        plat::Statement s(&ctx->IBDatabase1, &tr);
        // The left joins keep documents whose customer or operator is not found; those fields then
        // come back null. The direction fills both %2 places, so date and number are sorted the
        // same way. The fields are read by position below, so the column order matters.
        s.setSql(QStringLiteral("SELECT T.ID, T.DATADOCUMENTO, T.NDOCUMENTO, T.KM, C.RAGSOC, O.DESCRIZIONE AS OPERATORE "
                                "FROM %1 T LEFT JOIN CLIENTI C ON C.CODICE = T.CODICECLIENTE "
                                "LEFT JOIN OPERATOR O ON O.CODICE = T.OPERATORE "
                                "WHERE T.CODICEVEICOLO = :CODICEVEICOLO ORDER BY T.DATADOCUMENTO%2, T.NDOCUMENTO%2")
                     .arg(tabella, verso));
        s.setParam(QStringLiteral("CODICEVEICOLO"), codice);
        s.execQuery();
        while (!s.eof()) {
            TDocumentoStorico d;
            d.Data = s.field(1).isNull() ? QString() : s.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy"));
            d.Numero = s.field(2).asString();
            d.Km = s.field(3).asString();
            d.RagSoc = s.field(4).asString();
            d.Operatore = s.field(5).asString();
            indice[s.field(0).asInt64()] = documenti.size();
            documenti.push_back(d);
            s.next();
        }
        s.close();
    }
    // With no documents there is nothing to attach rows to, and the second reading is skipped.
    if (documenti.empty()) return documenti;
    // The rows of every document in one reading.
    plat::Statement r(&ctx->IBDatabase1, &tr);
    // The rows are filtered by vehicle through their header table. Sorting by NRIGA within each
    // document is what keeps its rows in order, since they are simply appended as they arrive.
    r.setSql(QStringLiteral("SELECT R.%3, R.CODICEARTICOLO, R.CODICEARTICOLOCLIFOR, R.%4, R.UDM, R.DESCRIZIONE "
                            "FROM %2 R JOIN %1 T ON T.ID = R.%3 WHERE T.CODICEVEICOLO = :CODICEVEICOLO "
                            "ORDER BY R.%3, R.NRIGA")
                 .arg(tabella, tabellaRighe, colonnaRighe, colonnaQuantita));
    r.setParam(QStringLiteral("CODICEVEICOLO"), codice);
    r.execQuery();
    while (!r.eof()) {
        auto it = indice.find(r.field(0).asInt64());
        // A row whose document was not in the first reading is skipped.
        if (it != indice.end()) {
            TDocumentoStorico::Riga riga;
            riga.Codice = r.field(1).asString();
            riga.CodiceForn = r.field(2).asString();
            riga.Quantita = r.field(3).isNull() ? 0.0 : r.field(3).asFloat();
            riga.UDM = r.field(4).asString();
            riga.Descrizione = r.field(5).asString();
            documenti[it->second].Righe.push_back(riga);
        }
        r.next();
    }
    r.close();
    return documenti;
}

void TFrameVeicoliMStorico::Stampa()
{
    if (!Veicoli || !Veicoli->active() || Veicoli->isEmpty()) {
        avviso(QStringLiteral("Nessun veicolo selezionato"));
        return;
    }
    TTabXForm* ctx = Modulo->Contesto();
    TOpzioniStorico o;
    bool ok = false;
    // A text that is no number, 0 and negative values all lead to the warning and to 53. A higher
    // value such as 60 is the user's choice: Yes lowers it to 53, any other answer keeps 60.
    int n = ctx->ValoreTabX(QStringLiteral("NumRigPagStoVeicoli"), false).trimmed().toInt(&ok);
    if (!ok || n <= 0) {
        avviso(QStringLiteral("Non è stato impostato un valore valido per il numero per pagina. Verrà utilizzato \"53\" "
                              "come valore di default"));
        n = kMassimoRighe;
    } else if (n > kMassimoRighe) {
        if (plat::messageDlg(QStringLiteral("Il numero massimo di righe per pagina è \"53\". Il valore impostato supera "
                                            "questo limite: si desidera utilizzare \"53\"?"),
                             plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes)
            n = kMassimoRighe;
    }
    o.RighePerPagina = n;
    o.Raggruppa = CheckRaggruppa->isChecked();
    o.OperatoreInTestata = ctx->ValoreTabX(QStringLiteral("OpObbligatorioCommesse"), false) == QLatin1String("1");
    o.RigheVuote = ctx->ValoreTabX(QStringLiteral("StRigheVuoteStoVeicoli"), false) == QLatin1String("1");
    o.Targa = Veicoli->fieldByName(QStringLiteral("TARGA")).asString();
    const bool decrescente = GruppoOrdinamento->ItemIndex() == 1;

    plat::MemTable righe, pagine;
    {
        // "Caricamento dati" alone: no bar, no cancel.
        TInfoElabForm info(this);
        info.Label1->setText(QStringLiteral("Caricamento dati"));
        info.Label2->hide();
        info.BarraProgresso->hide();
        info.ButtonAnnulla->hide();
        info.show();
        TInfoElabForm::ElaboraEventi();
        try {
            CreaTabelleStorico(righe, pagine);
            // One counter serves both kinds: if the invoices end on page 4, the receipts begin on
            // page 5.
            int pagina = 0;
            RiempiStoricoTipo(righe, pagine, pagina, QStringLiteral("Fattura"),
                              leggiDocumenti(QStringLiteral("FATTURE"), QStringLiteral("RIGHE"),
                                             QStringLiteral("CODICEFATTURA"), QStringLiteral("QUANTITA"), decrescente),
                              o);
            RiempiStoricoTipo(righe, pagine, pagina, QStringLiteral("Ricevuta"),
                              leggiDocumenti(QStringLiteral("CORRISP"), QStringLiteral("RCORRISP"),
                                             QStringLiteral("CODICEDOCUMENTO"), QStringLiteral("QUANTITAINCIFRE"),
                                             decrescente),
                              o);
        } catch (const std::exception& e) {
            errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
            // After an error nothing is printed, even if one kind had already been laid out.
            return;
        }
    }
    const QString lst = ctx->GetV(QStringLiteral("StoricoFattRicevLST"));
    // CampoVariazioniSaltoPagina names the field whose change marks a new page, so it must match
    // the NumeroPagina column of the print tables.
    const std::pair<const char*, QString> parametri[] = {
        {"TitoloStampa", QStringLiteral("Stampa storico fatture e ricevute")},
        {"NomeReport", lst},
        {"CampoVariazioniSaltoPagina", QStringLiteral("NumeroPagina")},
        {"PercorsoTemporaneo", PercorsoTemporaneo},
        {"NascondiOpzioniPrint", QStringLiteral("0")},
        {"NascondiForm", QStringLiteral("0")},
    };
    // SetV is tried first; when it reports failure, the parameter is inserted under "QRV" for the
    // current user.
    for (const auto& [nome, valore] : parametri)
        if (!ctx->SetV(QLatin1String(nome), valore))
            ctx->Inserisci(QStringLiteral("QRV"), QLatin1String(nome), QString(), valore, QString(), QString(), QString(),
                           QString(), QString::number(ctx->GetNumUser()));
    // Filling the table left the cursor on the last line appended, so it goes back to the start
    // for the report.
    righe.first();
    // The print function takes references to pointers, so it gets local copies and cannot change
    // the context pointer used here.
    plat::MemTable* p = &pagine;
    TTabXForm* c = ctx;
    const TEsitoKwel esito = StampaMemoria()(righe, p, c);
    // A failure of the call itself has its own message; other unsuccessful results are passed to
    // MostraEsitoKwel, which receives the wording and the function's name.
    if (esito.Tipo == TEsitoKwel::ErroreChiamata) errore(QStringLiteral("Errore nell'accesso alla DLL Kwel delle stampe"));
    else if (!esito.Riuscito())
        MostraEsitoKwel(esito, {TMessaggiKwel::TLibreria::NonTrovatoNome, TMessaggiKwel::TFunzione::NonTrovataFunzione,
                                TMessaggiKwel::TErrore::DelleStampe, QStringLiteral("Kwel")},
                        "ShowKwel11VTMemFormD");
}

} // namespace warf
