/*
 * Shows where the current article, or the predecessor code stored with it, was sold on invoices,
 * and adds up the quantity. Inizializza must run first, once DM is set, because it binds both
 * queries and their shared transaction to the database. CaricaArticolo turns the current row of
 * Articoli into article codes; Interroga turns those codes and the filters into one statement that
 * fills the grid and, wrapped in a sum, the total. QueryStorico holds the list while QueryAux
 * serves the short lookups in turn, so each user of QueryAux closes it first. Customer names
 * follow a moment later, through two delayed timers.
 */
#include "articles/prices/FrameMagStoProFo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TabellaStampa.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t, const std::exception& e)
{
    plat::messageDlg(TestoErrore(t, QString::fromUtf8(e.what())), plat::MsgType::Error, plat::mbOK);
}

} // namespace

TFrameMagStoProFo::TFrameMagStoProFo(QWidget* parent) : QWidget(parent)
{
    // A larghezza of 0 sets no maximum width, so the layout may stretch the field.
    auto sola = [this](const char* nome, int larghezza = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        if (larghezza) e->setMaximumWidth(larghezza);
        return e;
    };
    // A flat button takes no focus, so the two date captions stay out of the tab order and just
    // pass the focus to their field when clicked.
    auto pulsante = [this](const char* nome, const QString& t, bool piatto = false) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        if (piatto) {
            b->setFlat(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        return b;
    };
    StaticCodice = sola("StaticCodice");
    StaticEstensione = sola("StaticEstensione", 60);
    StaticDescrizione = sola("StaticDescrizione");
    StaticCodicePrecedente = sola("StaticCodicePrecedente");
    StaticEstPrecedente = sola("StaticEstPrecedente", 60);
    EditDataIniziale = new TEditData(this);
    EditDataIniziale->setObjectName(QStringLiteral("EditDataIniziale"));
    EditDataFinale = new TEditData(this);
    EditDataFinale->setObjectName(QStringLiteral("EditDataFinale"));
    for (TEditData* d : {EditDataIniziale, EditDataFinale}) {
        d->setMaxLength(10);
        d->setMaximumWidth(100);
    }
    EditCliente = new QLineEdit(this);
    EditCliente->setObjectName(QStringLiteral("EditCliente"));
    EditCliente->setMaxLength(10);
    EditCliente->setMaximumWidth(100);
    MemoRagSoc = new QLabel(this);
    MemoRagSoc->setObjectName(QStringLiteral("MemoRagSoc"));
    CheckRaggruppaMesi = new QCheckBox(QStringLiteral("Raggr. Mesi"), this);
    CheckRaggruppaMesi->setObjectName(QStringLiteral("CheckRaggruppaMesi"));
    GridStorico = new QTableView(this);
    GridStorico->setObjectName(QStringLiteral("GridStorico"));
    GridStorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridStorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridStorico->verticalHeader()->hide();
    LabelRagSoc = new QLabel(this);
    LabelRagSoc->setObjectName(QStringLiteral("LabelRagSoc"));
    EditQuantitaTot = sola("EditQuantitaTot", 120);
    EditQuantitaTot->setAlignment(Qt::AlignRight);
    ButtonQuery = pulsante("ButtonQuery", QStringLiteral("&Query"));
    ButtonStampa = pulsante("ButtonStampa", QStringLiteral("&Stampa"));
    ButtonChiudi = pulsante("ButtonChiudi", QStringLiteral("Ch&iudi"));
    ButtonCliente = pulsante("ButtonCliente", QStringLiteral("&Cliente"));
    ButtonDataIniziale = pulsante("ButtonDataIniziale", QStringLiteral("Data iniziale"), true);
    ButtonDataFinale = pulsante("ButtonDataFinale", QStringLiteral("Data finale"), true);

    auto* art = new QGridLayout;
    art->addWidget(new QLabel(QStringLiteral("Articolo:"), this), 0, 0);
    art->addWidget(StaticCodice, 0, 1);
    art->addWidget(StaticEstensione, 0, 2);
    art->addWidget(StaticDescrizione, 0, 3);
    art->addWidget(new QLabel(QStringLiteral("Precedente:"), this), 1, 0);
    art->addWidget(StaticCodicePrecedente, 1, 1);
    art->addWidget(StaticEstPrecedente, 1, 2);
    art->setColumnStretch(3, 1);
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(ButtonDataIniziale);
    filtri->addWidget(EditDataIniziale);
    filtri->addWidget(ButtonDataFinale);
    filtri->addWidget(EditDataFinale);
    filtri->addWidget(ButtonCliente);
    filtri->addWidget(EditCliente);
    filtri->addWidget(MemoRagSoc, 1);
    filtri->addWidget(CheckRaggruppaMesi);
    auto* piede = new QHBoxLayout;
    piede->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    piede->addWidget(LabelRagSoc, 1);
    piede->addWidget(new QLabel(QStringLiteral("Quantità tot."), this));
    piede->addWidget(EditQuantitaTot);
    auto* colonna = new QVBoxLayout;
    for (QPushButton* b : {ButtonQuery, ButtonStampa, ButtonChiudi}) colonna->addWidget(b);
    colonna->addStretch();
    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(art);
    sinistra->addLayout(filtri);
    sinistra->addWidget(GridStorico, 1);
    sinistra->addLayout(piede);
    auto* l = new QHBoxLayout(this);
    l->addLayout(sinistra, 1);
    l->addLayout(colonna);

    // Starting a running timer begins its 400 ms again, so a burst of keystrokes or row changes
    // ends in one name lookup: three keys typed 100 ms apart cause a single query, 400 ms after
    // the last.
    for (QTimer* t : {&TimerCliente1, &TimerCliente2}) {
        t->setSingleShot(true);
        t->setInterval(400);
    }
    connect(&TimerCliente1, &QTimer::timeout, this, [this] { TimerCliente1Timer(); });
    connect(&TimerCliente2, &QTimer::timeout, this, [this] { TimerCliente2Timer(); });
    // The name is cleared at once, so the old customer's name does not stand beside a new code
    // while the timer runs.
    connect(EditCliente, &QLineEdit::textChanged, this, [this] {
        MemoRagSoc->clear();
        TimerCliente1.start();
    });
    connect(ButtonQuery, &QPushButton::clicked, this, [this] { Interroga(); });
    // Connected to clicked rather than toggled: toggled would also fire when Clear unchecks the
    // box and would run the query there.
    connect(CheckRaggruppaMesi, &QCheckBox::clicked, this, [this] { Interroga(); });
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(ButtonCliente, &QPushButton::clicked, this, [this] { ButtonClienteClick(); });
    connect(ButtonDataIniziale, &QPushButton::clicked, this, [this] { EditDataIniziale->setFocus(); });
    connect(ButtonDataFinale, &QPushButton::clicked, this, [this] { EditDataFinale->setFocus(); });
    // A new text in StaticCodice is the cue to read the article again. CaricaArticolo writes this
    // same field and therefore has to block its signals.
    connect(StaticCodice, &QLineEdit::textChanged, this, [this] { CaricaArticolo(); });
    QueryStorico.afterOpen = [this](plat::Dataset&) { QueryStoricoAfterOpen(); };
    connect(&QueryStorico, &plat::Dataset::afterScroll, this, [this] {
        LabelRagSoc->clear();
        TimerCliente2.start();
    });
}

TFrameMagStoProFo::~TFrameMagStoProFo()
{
    // Both queries run inside TransazioneLocale, so they are closed before it is ended.
    QueryStorico.close();
    QueryAux.close();
    TransazioneLocale.forceEnd();
}

// Binds queries, transaction, model and grid once; later calls return at the flag. DM must already
// be set, since the database comes from its context. The flag also tells CaricaArticolo that
// QueryAux has a database to work with.
void TFrameMagStoProFo::Inizializza()
{
    if (inizializzato_) return;
    inizializzato_ = true;
    TTabXForm* ctx = DM->Contesto();
    TransazioneLocale.setDatabase(&ctx->IBDatabase1);
    QueryStorico.setDatabase(&ctx->IBDatabase1);
    QueryStorico.setTransaction(&TransazioneLocale);
    QueryAux.setDatabase(&ctx->IBDatabase1);
    QueryAux.setTransaction(&TransazioneLocale);
    modello_.setDataset(&QueryStorico);
    GridStorico->setModel(&modello_);
    new plat::TableViewLink(GridStorico, &modello_);
    try {
        TransazioneLocale.start();
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno durante l'apertura della tabella"), e);
    }
}

// Switches just the four action buttons; the filter fields, the grouping box and the date captions
// stay as they are.
void TFrameMagStoProFo::AbilitaControlli(bool on)
{
    for (QPushButton* b : {ButtonQuery, ButtonStampa, ButtonChiudi, ButtonCliente}) b->setEnabled(on);
}

// Empties the filters and the list, then reads the article again, so the page shows the current
// row of Articoli with no result under it. Resetting eseguita_ makes Stampa treat the list as not
// run.
void TFrameMagStoProFo::Clear()
{
    EditDataIniziale->clear();
    EditDataFinale->clear();
    EditCliente->clear();
    EditQuantitaTot->clear();
    CheckRaggruppaMesi->setChecked(false);   // setChecked does not run the query
    QueryStorico.close();
    eseguita_ = false;
    CaricaArticolo();
}

// Reads the codes by the ID of the current list row and shows them. The members are emptied first,
// so with no row, before Inizializza, or when the ID is not found, the page shows blanks instead
// of the previous article. Interroga relies on codice_, estensione_ and the two predecessor values
// left here.
void TFrameMagStoProFo::CaricaArticolo()
{
    codice_.clear();
    estensione_.clear();
    codicePrec_ = estPrec_ = QVariant();
    QString descrizione, codice, estensione;
    if (Articoli && Articoli->active() && !Articoli->isEmpty() && inizializzato_) {
        try {
            const qint64 id = Articoli->fieldByName(QStringLiteral("ID")).asInt64();
            QueryAux.close();
            ImpostaIstruzione(QueryAux,
                              QStringLiteral("SELECT CODICE,ESTENSIONE,DESCRIZIONE1,DESCRIZIONE2,CODICEPRECEDENTE,ESTCODICEPRECEDENTE "
                                             "FROM ANAMAG WHERE ID=:ID"),
                              {{QStringLiteral("ID"), id}});
            QueryAux.open();
            if (!QueryAux.eof()) {
                codice_ = QueryAux.fieldByName(QStringLiteral("CODICE")).asString();
                estensione_ = QueryAux.fieldByName(QStringLiteral("ESTENSIONE")).asString();
                // The trim removes the joining space when one description is missing: "VITE" and
                // an empty second part give "VITE".
                descrizione = (QueryAux.fieldByName(QStringLiteral("DESCRIZIONE1")).asString() + QLatin1Char(' ') +
                               QueryAux.fieldByName(QStringLiteral("DESCRIZIONE2")).asString())
                                  .trimmed();
                // Kept as variants so that a NULL predecessor stays distinguishable from a text;
                // Interroga adds the second article condition by that test.
                codicePrec_ = QueryAux.fieldByName(QStringLiteral("CODICEPRECEDENTE")).value();
                estPrec_ = QueryAux.fieldByName(QStringLiteral("ESTCODICEPRECEDENTE")).value();
            }
            QueryAux.close();
        } catch (const std::exception& e) {
            QueryAux.close();
            errore(QStringLiteral("Errore interno durante la lettura dell'articolo"), e);
        }
    }
    // Without the blocker, setText would emit textChanged and call CaricaArticolo again from
    // within itself.
    const QSignalBlocker b(StaticCodice);
    StaticCodice->setText(codice_);
    StaticEstensione->setText(estensione_);
    StaticDescrizione->setText(descrizione);
    StaticCodicePrecedente->setText(codicePrec_.toString());
    StaticEstPrecedente->setText(estPrec_.toString());
}

// Checks the filters, rereads the article, composes the statement with its parameters and opens
// the list, then the total. Each refusal returns before QueryStorico is touched, so the previous
// list stays on screen.
bool TFrameMagStoProFo::Interroga()
{
    if (!Articoli || !Articoli->active() || Articoli->isEmpty()) return false;
    // An empty date field leaves its QDate invalid, and an invalid date later adds no condition.
    // Text that is not a date is refused instead of being ignored.
    QDate inizio, fine;
    if (!EditDataIniziale->text().trimmed().isEmpty() && !plat::strToDate(EditDataIniziale->text().trimmed(), inizio)) {
        avviso(QStringLiteral("Attenzione: inserire una data inziale valida"));
        return false;
    }
    if (!EditDataFinale->text().trimmed().isEmpty() && !plat::strToDate(EditDataFinale->text().trimmed(), fine)) {
        avviso(QStringLiteral("Attenzione: inserire una data finale valida"));
        return false;
    }
    TTabXForm* ctx = DM->Contesto();
    const QString linea = ctx->ValoreTabX(QStringLiteral("LineaStoProFo"), false);
    if (linea.trimmed().isEmpty()) {
        avviso(QStringLiteral("La linea settata nelle Impostazioni Inventario non è valida"));
        return false;
    }
    // Read again here so that the statement uses the article current now, not the one current when
    // the page was last filled.
    CaricaArticolo();
    ParametriSql p = {{QStringLiteral("LINEA"), linea},
                      {QStringLiteral("CODICE"), codice_},
                      {QStringLiteral("ESTENSIONE"), estensione_}};
    // COALESCE lets a row without an extension take part in the comparison; in SQL a plain
    // equality with NULL is not true and would drop it.
    QString articolo = QStringLiteral("((B.CODICEARTICOLO=:CODICE)AND(COALESCE(B.ESTENSIONECODICE,'')=:ESTENSIONE))");
    if (!codicePrec_.isNull()) {
        articolo += QStringLiteral("OR((B.CODICEARTICOLO=:CODICEPREC)AND(COALESCE(B.ESTENSIONECODICE,'')=:ESTPREC))");
        p.push_back({QStringLiteral("CODICEPREC"), codicePrec_.toString()});
        p.push_back({QStringLiteral("ESTPREC"), estPrec_.toString()});
    }
    // The article part may hold an OR, so it is wrapped in its own parentheses. Without them AND
    // would bind tighter, and rows of the predecessor code would escape the line filter. The text
    // starts at FROM because both select lists below are put in front of it.
    QString condizioni = QStringLiteral(" FROM FATTURE A INNER JOIN RIGHE B ON (A.ID=B.CODICEFATTURA) WHERE (A.LINEA=:LINEA) AND(") +
                         articolo + QStringLiteral(")");
    // Both bounds are inclusive, and either may be given alone for a period open on the other
    // side.
    if (inizio.isValid()) {
        condizioni += QStringLiteral(" AND(A.DATADOCUMENTO>=:INIZIO)");
        p.push_back({QStringLiteral("INIZIO"), inizio});
    }
    if (fine.isValid()) {
        condizioni += QStringLiteral(" AND(A.DATADOCUMENTO<=:FINE)");
        p.push_back({QStringLiteral("FINE"), fine});
    }
    // The code is trimmed and passed through ApiceAcuto exactly as in DecodificaCliente, so the
    // filter and the name shown refer to the same customer.
    if (!EditCliente->text().trimmed().isEmpty()) {
        condizioni += QStringLiteral(" AND(A.CODICECLIENTE=:CLIENTE)");
        p.push_back({QStringLiteral("CLIENTE"), ApiceAcuto(EditCliente->text().trimmed())});
    }
    const bool mesi = CheckRaggruppaMesi->isChecked();
    QString sql;
    if (!mesi) {
        // The discount is a percentage: a price of 50 with a discount of 10 gives 50*(100-10)/100
        // = 45. A NULL discount counts as 0 and leaves 50, where without COALESCE the result would
        // be NULL.
        sql = QStringLiteral("SELECT A.DATADOCUMENTO,A.NDOCUMENTO,A.CODICECLIENTE,B.QUANTITA,B.PREZZOUNITARIO,B.SCONTO,"
                             "B.PREZZOUNITARIO*(100-COALESCE(B.SCONTO,0))/100 AS PREZZOSCONTATO") +
              condizioni + QStringLiteral(" ORDER BY A.DATADOCUMENTO,A.NDOCUMENTO");
    } else {
        // The inner select names the extracted year and month so that the outer one can group by
        // them. The invoice number is part of the key: two rows of invoice 7 in March with
        // quantities 3 and 4 become one row with Q_TOT 7, while another invoice of that month
        // keeps its own row. TOTALE sums the stored IMPORTO and does not recompute the discount.
        sql = QStringLiteral("SELECT ANNO,MESE,NDOCUMENTO,CODICECLIENTE,SUM(QUANTITA) AS Q_TOT,SUM(IMPORTO) AS TOTALE FROM "
                             "(SELECT EXTRACT(YEAR FROM A.DATADOCUMENTO) AS ANNO,EXTRACT(MONTH FROM A.DATADOCUMENTO) AS MESE,"
                             "A.NDOCUMENTO,A.CODICECLIENTE,B.QUANTITA,B.IMPORTO") +
              condizioni + QStringLiteral(") GROUP BY ANNO,MESE,NDOCUMENTO,CODICECLIENTE ORDER BY ANNO,MESE,NDOCUMENTO");
    }
    try {
        // The list is closed before the restart because its cursor belongs to the transaction
        // being replaced; list and total then run in the same new one.
        QueryStorico.close();
        TransazioneLocale.restart();
        ImpostaIstruzione(QueryStorico, sql, p);
        IstruzioneLista = sql;
        QueryStorico.open();
        eseguita_ = true;
        QueryAux.close();
        // The total wraps the very statement of the list and reuses its parameters, so both cover
        // the same rows under the same filters. Running it in QueryAux leaves the list on its
        // current row. Any change to the aliases QUANTITA or Q_TOT has to be made here too.
        ImpostaIstruzione(QueryAux,
                          (mesi ? QStringLiteral("SELECT SUM(Q_TOT) AS QTA FROM(") : QStringLiteral("SELECT SUM(QUANTITA) AS QTA FROM(")) +
                              sql + QStringLiteral(")"),
                          p);
        QueryAux.open();
        const double qta = QueryAux.eof() ? 0 : QueryAux.fieldByName(QStringLiteral("QTA")).asFloat();
        QueryAux.close();
        EditQuantitaTot->setText(FormattaNumeroFormato(QStringLiteral("###,##0"), qta));
    } catch (const std::exception& e) {
        QueryAux.close();
        errore(QStringLiteral("Errore interno durante l'apertura della tabella"), e);
        return false;
    }
    return true;
}

// Runs through afterOpen at each opening of the list and gives the columns their titles and number
// formats.
void TFrameMagStoProFo::QueryStoricoAfterOpen()
{
    // The detailed and the grouped select return different columns, so a name that is not found is
    // skipped. The formatter captures formato by value because it outlives this call, and it shows
    // NULL as blank rather than as a number.
    auto metti = [this](const char* campo, const QString& titolo, const QString& formato = QString()) {
        plat::Field* f = QueryStorico.findField(QString::fromLatin1(campo));
        if (!f) return;
        f->displayLabel = titolo;
        if (!formato.isEmpty())
            f->displayText = [formato](const plat::Value& v) { return v.isNull() ? QString() : FormattaNumeroFormato(formato, v.asFloat()); };
    };
    metti("NDOCUMENTO", QStringLiteral("Numero"));
    metti("CODICECLIENTE", QStringLiteral("Cliente"));
    metti("DATADOCUMENTO", QStringLiteral("Data"));
    metti("QUANTITA", QStringLiteral("Quantità"), QStringLiteral(",0"));
    metti("PREZZOUNITARIO", QStringLiteral("Prezzo unitario"), QStringLiteral(",0.000"));
    metti("SCONTO", QStringLiteral("Sconto"), QStringLiteral(",0.000"));
    metti("PREZZOSCONTATO", QStringLiteral("Prezzo scontato"), QStringLiteral(",0.000"));
    metti("ANNO", QStringLiteral("Anno"));
    metti("MESE", QStringLiteral("Mese"));
    metti("Q_TOT", QStringLiteral("Q.tà tot."), QStringLiteral(",0"));
    metti("TOTALE", QStringLiteral("Totale"), QStringLiteral(",0.000"));
    // Comes after the titles are set, and before the widths are fitted to titles and contents.
    modello_.refreshColumns();
    GridStorico->resizeColumnsToContents();
}

// Returns the customer's name, or an empty string when the code is blank, unknown or cannot be
// read. No message is raised, as the method runs from timers while the user types or scrolls.
QString TFrameMagStoProFo::DecodificaCliente(const QString& codice)
{
    if (codice.trimmed().isEmpty()) return QString();
    try {
        QueryAux.close();
        ImpostaIstruzione(QueryAux, QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE=:CODICE"),
                          {{QStringLiteral("CODICE"), ApiceAcuto(codice.trimmed())}});
        QueryAux.open();
        const QString r = QueryAux.eof() ? QString() : QueryAux.fieldByName(QStringLiteral("RAGSOC")).asString();
        QueryAux.close();
        return r;
    } catch (const std::exception&) {
        QueryAux.close();   // a name that cannot be read stays empty
        return QString();
    }
}

// The stop matters when the method is called directly: it cancels a lookup still pending, which
// would only repeat this one.
void TFrameMagStoProFo::TimerCliente1Timer()
{
    TimerCliente1.stop();
    MemoRagSoc->setText(DecodificaCliente(EditCliente->text()));
}

// With the list closed or empty the code stays blank, so DecodificaCliente clears the label
// without a query. Both forms of the list select CODICECLIENTE, so the name works in either.
void TFrameMagStoProFo::TimerCliente2Timer()
{
    TimerCliente2.stop();
    QString codice;
    if (QueryStorico.active() && !QueryStorico.isEmpty())
        if (plat::Field* f = QueryStorico.findField(QStringLiteral("CODICECLIENTE"))) codice = f->asString();
    LabelRagSoc->setText(DecodificaCliente(codice));
}

// Lets the user pick a customer in the search window. A cancelled choice leaves the filter alone.
// A chosen code goes in through setText, whose signal starts the name lookup; the list itself
// waits for the next query.
void TFrameMagStoProFo::ButtonClienteClick()
{
    TRichiestaApertura r;
    r.SlotContesto = DM->SlotContesto;
    r.Padre = this;
    r.Modo = QStringLiteral("SettaPerRicerca");
    try {
        if (!ApriFinestra(Finestre::RicercaCliente, r) || !r.Scelto) return;
        auto it = r.Valori.find(QStringLiteral("CODICE"));
        if (it != r.Valori.end()) EditCliente->setText(it->second.toString());
    } catch (const std::exception& e) {
        errore(QStringLiteral("Errore interno"), e);
    }
}

// Hands over the list together with the transaction it was read in. Unless Interroga has opened
// the list since the last Clear, the query is passed on closed.
void TFrameMagStoProFo::Stampa()
{
    if (!eseguita_) QueryStorico.close();
    StampaConTabellaDiLavoro(QueryStorico, DM->Contesto()->IBDatabase1, TransazioneLocale, DM->Contesto(), this);
}

} // namespace warf
