/*
 * Builds the window that rewrites article prices in ANAMAG from the LISTINO rows of a second
 * database, and runs that update. The constructor lays out the controls and ends with
 * Inizializzazione, which lends the company data module and reads which price histories are kept.
 * Operazione1 loads the articles, looks up a price-list row for each, lets ValoriAggAnaMag turn
 * both sets of prices into column values and commits one UPDATE per article. The condition
 * builders and parametriCodici have to agree on the parameter names of each match mode, because
 * their results meet in one statement. While a run lasts, inCorso_ blocks a second run and closing
 * by button or Escape.
 */
#include "pricelists/window/AggAnaMagDaLisForm.h"

#include <QScopedValueRollback>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/db/ErroreSql.h"
#include "pricelists/window/ComponentiFinestra.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

void avviso(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK, 0, w); }
void errore(const QString& t, QWidget* w) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK, 0, w); }

// An article as read from ANAMAG.
struct Articolo {
    // fornitore is a null QString when the column is NULL; Operazione1 tests that with isNull() to
    // skip the article.
    QString codice, codice2, estensione, fornitore;
    TPrezziArticolo prezzi;
    // Kept beside the numbers because those turn NULL into 0: only the texts can tell a missing
    // price from a price of zero when the old and new prices are compared.
    QString testoVendita, testoListino;   // as displayed: empty for NULL
};

double numero(const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }
QString testo(const plat::Value& v) { return v.isNull() ? QString() : plat::floatToStr(v.asFloat()); }

// The conditions of a code match: on LISTINO (the row of the article) and
// on ANAMAG (the articles updated). A NULL code of the article reads as an
// empty text on both sides.
QString condizioneListino(IncrocioCodice i)
{
    // The second code is called CODICEART2 here and CODICE2 in ANAMAG, but the parameter is
    // :CODICE2 for both, so one parameter list serves both statements.
    switch (i) {
    case IncrocioCodice::Codice1: return QStringLiteral("CODICE = :CODICE");
    case IncrocioCodice::Codice2: return QStringLiteral("CODICEART2 = :CODICE2");
    // The parentheses matter because the caller appends AND CODICEFORN = :FORNITORE. AND binds
    // tighter than OR, so without them a row with the right CODICE would match whatever its
    // supplier.
    case IncrocioCodice::Qualsiasi: return QStringLiteral("(CODICE = :CODICE OR CODICEART2 = :CODICE2)");
    case IncrocioCodice::Entrambi: return QStringLiteral("CODICE = :CODICE AND CODICEART2 = :CODICE2");
    }
    return QString();
}

QString condizioneArticoli(IncrocioCodice i)
{
    // COALESCE is needed because in SQL a NULL column is never equal to a parameter, not even for
    // the very article the codes were read from.
    switch (i) {
    case IncrocioCodice::Codice1: return QStringLiteral("COALESCE(CODICE, '') = :CODICE");
    case IncrocioCodice::Codice2: return QStringLiteral("COALESCE(CODICE2, '') = :CODICE2");
    case IncrocioCodice::Qualsiasi:
        // Parenthesised for the same reason as in condizioneListino: the supplier condition that
        // follows must apply to both alternatives.
        return QStringLiteral("(COALESCE(CODICE, '') = :CODICE OR COALESCE(CODICE2, '') = :CODICE2)");
    case IncrocioCodice::Entrambi:
        return QStringLiteral("COALESCE(CODICE, '') = :CODICE AND COALESCE(CODICE2, '') = :CODICE2");
    }
    return QString();
}

ParametriSql parametriCodici(IncrocioCodice i, const Articolo& a)
{
    ParametriSql p;
    // Each code is left out only in the mode whose condition does not mention it, so Qualsiasi and
    // Entrambi bind both. A null QString is replaced by an empty one, the value the COALESCE
    // conditions compare with.
    if (i != IncrocioCodice::Codice2) p.emplace_back(QStringLiteral("CODICE"), QVariant(a.codice.isNull() ? QStringLiteral("") : a.codice));
    if (i != IncrocioCodice::Codice1) p.emplace_back(QStringLiteral("CODICE2"), QVariant(a.codice2.isNull() ? QStringLiteral("") : a.codice2));
    return p;
}

} // namespace

// Depends on its arguments alone and touches neither database nor controls. Intermediate results
// stay unrounded; a value is rounded only when it enters the list, so rounding errors do not build
// up from one step to the next.
std::vector<std::pair<QString, double>> ValoriAggAnaMag(OperazioneAggAnaMag op, const TPrezziArticolo& a,
                                                        const TPrezziRigaListino& l, int d)
{
    std::vector<std::pair<QString, double>> v;
    // The names go unchanged into the text of the UPDATE, both as column and as parameter, so they
    // must be exact ANAMAG column names.
    auto set = [&v](const char* c, int decimali, double x) { v.emplace_back(QString::fromLatin1(c), Arrotonda(decimali, x)); };
    switch (op) {
    // Takes every value from the price-list row; the article's own prices and percentages play no
    // part.
    case OperazioneAggAnaMag::CopiaPrezzi:
        set("PREZZOLISTINOFORNITORE", d, l.PrListino);
        set("SCONTO1", 2, l.Sconto1);
        set("SCONTO2", 2, l.Sconto2);
        set("SCONTO3", 2, l.Sconto3);
        set("PREZZOACQUISTONETTO", d, l.PrAcqNetto);
        set("PERCONERI", 2, l.PercOneri);
        set("NETTOPIUONERI", d, l.NetPiuOner);
        set("PERCRICARICOVENDITA", 2, l.PercRicVen);
        set("PREZZOVENDITA", d, l.PrezzoVen);
        break;
    // Keeps the article's own percentages and works forward from the new list price. With list
    // price 200, discounts 10, 5 and 0, charges 2 and mark-up 50: 200 becomes 180, then 171, and
    // stays 171; charges make it 174.42 and the mark-up gives a sale price of 261.63. The
    // percentages are inputs only and are not written back.
    case OperazioneAggAnaMag::RicalcolaDaListino: {
        double n = l.PrListino / 100.0 * (100.0 - a.Sconto1);
        // Each discount applies to the price already reduced by the one before. Adding them up
        // would give another result: 10 and 5 on 200 leave 171, not 170.
        n = (100.0 - a.Sconto2) * n / 100.0;
        n = (100.0 - a.Sconto3) * n / 100.0;
        const double m = (a.PercOneri + 100.0) * n / 100.0;
        set("PREZZOLISTINOFORNITORE", d, l.PrListino);
        set("PREZZOACQUISTONETTO", d, n);
        set("NETTOPIUONERI", d, m);
        set("PREZZOVENDITA", d, (a.PercRicarico + 100.0) * m / 100.0);
        break;
    }
    // Works backwards from the new net price, keeping the article's list and sale prices. With net
    // 80, charges 5, stored list price 100 and sale price 126: net plus charges is 84, SCONTO1
    // becomes 20 and the mark-up (126 - 84) * 100 / 84 = 50. SCONTO1 then carries the whole
    // discount, which is why the other two are set to 0.
    case OperazioneAggAnaMag::RicalcolaDaNetto: {
        const double c = l.PrAcqNetto / 100.0 * (a.PercOneri + 100.0);
        set("PREZZOACQUISTONETTO", d, l.PrAcqNetto);
        // Without a list price (or a net plus charges) the percentage has
        // no value: the article keeps its own.
        if (a.PrezzoListino != 0) set("SCONTO1", d, 100.0 - l.PrAcqNetto * 100.0 / a.PrezzoListino);
        set("SCONTO2", 2, 0);
        set("SCONTO3", 2, 0);
        set("NETTOPIUONERI", d, c);
        if (c != 0) set("PERCRICARICOVENDITA", d, (a.PrezzoVendita - c) * 100.0 / c);
        break;
    }
    }
    return v;
}

// All controls must exist before the final call to Inizializzazione, which fills and hides the
// labels. Widgets and layouts belong to their Qt parents and need no explicit delete.
TFormAggAnaMagDaLis::TFormAggAnaMagDaLis(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraModulo(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TFormAggAnaMagDaLis"));
    // Escape closes the window from any of its controls.
    setKeyPreview(true);
    resize(860, 500);
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2}) {
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
        v->addWidget(l);
    }
    // The position of each text becomes its button id, and Incrocio() casts that id straight to
    // IncrocioCodice. The texts must therefore stay in the order of the enumerators: the third has
    // id 2, Qualsiasi.
    RadioGroupCodice = GruppoRadio(this, QStringLiteral("Codice di incrocio"),
                                   {QStringLiteral("Codice 1"), QStringLiteral("Codice 2"),
                                    QStringLiteral("Qualsiasi (Codice1 oppure Codice2 deve combaciare - OR)"),
                                    QStringLiteral("Entrambi (Codice1 e Codice2 devono combaciare entrambi - AND)")},
                                   GruppoCodice, "RadioGroupCodice");
    v->addWidget(RadioGroupCodice);
    GroupFiltri = new QGroupBox(QStringLiteral("Filtri Di Aggiornamento"), this);
    auto* f = new QHBoxLayout(GroupFiltri);
    ButtonFornitore = new QPushButton(QStringLiteral("Fornitore"), GroupFiltri);
    ButtonFornitore->setObjectName(QStringLiteral("ButtonFornitore"));
    ButtonFornitore->setAutoDefault(true);
    StaticIDFornitore = new QLineEdit(GroupFiltri);
    StaticIDFornitore->setObjectName(QStringLiteral("StaticIDFornitore"));
    // Read-only, so the user can set the supplier filter only through the search. Left empty, it
    // means the articles of all suppliers.
    StaticIDFornitore->setReadOnly(true);
    StaticIDFornitore->setMaximumWidth(120);
    StaticFornitore = new QLineEdit(GroupFiltri);
    StaticFornitore->setObjectName(QStringLiteral("StaticFornitore"));
    StaticFornitore->setReadOnly(true);
    f->addWidget(ButtonFornitore);
    f->addWidget(StaticIDFornitore);
    f->addWidget(StaticFornitore, 1);
    v->addWidget(GroupFiltri);
    // As with the code group, the order of the texts must follow OperazioneAggAnaMag, since
    // Operazione() casts the id of the checked button.
    RadioGroupOperazione = GruppoRadio(this, QStringLiteral("Operazione da eseguire"),
                                       {QStringLiteral("Aggiorna prezzi listino/acquisto/vendita"),
                                        QStringLiteral("Aggiorna prezzo listino e ricalcola acquisto/vendita"),
                                        QStringLiteral("Aggiorna prezzo acquisto e ricalcola sconti/percentuali ricarico")},
                                       GruppoOperazione, "RadioGroupOperazione");
    v->addWidget(RadioGroupOperazione);
    v->addStretch(1);
    auto* c = new QHBoxLayout;
    SpeedButtonEsegui = new QPushButton(QStringLiteral("Aggiornamento"), this);
    SpeedButtonEsegui->setObjectName(QStringLiteral("SpeedButtonEsegui"));
    SpeedButtonEsegui->setAutoDefault(true);
    ButtonClose = new QPushButton(QStringLiteral("Chiudi"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setAutoDefault(true);
    c->addWidget(SpeedButtonEsegui);
    c->addStretch(1);
    c->addWidget(ButtonClose);
    v->addLayout(c);
    connect(ButtonFornitore, &QPushButton::clicked, this, [this] { ButtonFornitoreClick(); });
    connect(SpeedButtonEsegui, &QPushButton::clicked, this, [this] { Operazione1(); });
    // Ignored during a run, because Operazione1 is still working with the members of this window.
    connect(ButtonClose, &QPushButton::clicked, this, [this] {
        if (!inCorso_) close();
    });
    ComandiScrittura({SpeedButtonEsegui});
    Inizializzazione();
}

TFormAggAnaMagDaLis::~TFormAggAnaMagDaLis()
{
    // Has to happen here: the destructor of azinel_ would free the module but leave the warehouse
    // data module pointing at it.
    azinel_.Riprendi(DM());
}

// The cast is unchecked, so the window must be opened with a slot that holds a TDataModuleWarf.
TDataModuleWarf* TFormAggAnaMagDaLis::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

bool TFormAggAnaMagDaLis::keyPressed(QKeyEvent* e)
{
    // During a run Escape is not acted on and returns false like any other key.
    if (e->key() == Qt::Key_Escape && !inCorso_) {
        close();
        return true;
    }
    return false;
}

void TFormAggAnaMagDaLis::Inizializzazione()
{
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    IntestazioneConMagazzino(this, dm, QStringLiteral("Aggiornamento anagrafica magazzino da listino"),
                             [this](const QString& t) { ImpostaTitolo(t); });
    azinel_.Presta(dm);
    // An empty id means that the history is not kept; Operazione1 relies on this test for the sale
    // prices.
    idStoricoVendita_ = ctx->ValoreTabX(QStringLiteral("IDListStoPrVen"), false);
    idStoricoPubblico_ = ctx->ValoreTabX(QStringLiteral("IDListStoPrPubl"), false);
    // The public price history needs both a list id and the setting at "1", whereas the sale price
    // history depends on its id alone.
    storicoPubblico_ = !idStoricoPubblico_.isEmpty() &&
                       ctx->ValoreTabX(QStringLiteral("AbilitaScoBasePrVendita"), false) == QLatin1String("1");
    if (!idStoricoVendita_.isEmpty())
        Label1->setText(QStringLiteral("ATTENZIONE: tuti gli aggiornamenti PREZZI VENDITA verranno storicizzati nel "
                                       "listino ") +
                        idStoricoVendita_ + QStringLiteral(" PREZZI VENDITA"));
    if (storicoPubblico_)
        Label2->setText(QStringLiteral("ATTENZIONE: tuti gli aggiornamenti PREZZI LISTINO verranno storicizzati nel "
                                       "listino ") +
                        idStoricoPubblico_ + QStringLiteral(" PREZZI AL PUBBLICO"));
    // A label without a warning is hidden so that it takes no room in the layout.
    Label1->setVisible(!Label1->text().isEmpty());
    Label2->setVisible(!Label2->text().isEmpty());
}

void TFormAggAnaMagDaLis::ButtonFornitoreClick()
{
    // A cancelled search empties both fields, which also removes the supplier filter.
    RicercaFornitoreFinestra(this, 200, Contesto()->NumUtente, StaticIDFornitore, StaticFornitore);
}

// Runs the whole update. The checks come before any state changes, so a refused start leaves the
// counters of the previous run as they were. A failed UPDATE costs only its own article, while a
// failure reported by a history update can end the run.
void TFormAggAnaMagDaLis::Operazione1()
{
    if (!ModificaConsentita()) return;
    if (inCorso_) return;
    TDataModuleWarf* dm = DM();
    TTabXForm* ctx = Contesto();
    if (!ctx->IBDatabase2.connected()) {
        errore(QStringLiteral("Archivio del listino non connesso: controllare il parametro \"Directory listino\" "
                              "dell'utente"),
               this);
        return;
    }
    // Puts inCorso_ back to false on every way out, including the early return and an exception
    // that leaves the method.
    const QScopedValueRollback<bool> inCorso(inCorso_, true);
    Aggiornati = Falliti = 0;
    InterrottaDaStorico = false;
    // The choices are read once here, so the whole run uses the same match, operation and
    // supplier.
    const IncrocioCodice incrocio = Incrocio();
    const OperazioneAggAnaMag op = Operazione();
    const QString fornitore = StaticIDFornitore->text();

    // Each run sees what the others committed up to its start: both
    // transactions begin anew (the window owns its context).
    for (plat::Transaction* t : {&ctx->IBTransaction1, &ctx->IBTransaction2}) {
        if (t->inTransaction()) t->commit();
        t->start();
    }
    // The articles, read whole before the first update.
    std::vector<Articolo> articoli;
    {
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The fields are read below by position, 0 to 12, so a change in the column order must be
        // repeated there.
        QString sql = QStringLiteral(
            "SELECT CODICE, CODICE2, ESTENSIONE, FORNITORE, SCONTO1, SCONTO2, SCONTO3, PERCONERI, "
            "PERCRICARICOVENDITA, PREZZOLISTINOFORNITORE, PREZZOACQUISTONETTO, NETTOPIUONERI, PREZZOVENDITA FROM ANAMAG");
        ParametriSql p;
        if (!fornitore.isEmpty()) {
            sql += QStringLiteral(" WHERE FORNITORE = :FORNITORE");
            p.emplace_back(QStringLiteral("FORNITORE"), fornitore);
        }
        ImpostaIstruzione(s, sql, p);
        for (s.execQuery(); !s.eof(); s.next()) {
            Articolo a;
            a.codice = s.field(0).asString();
            a.codice2 = s.field(1).asString();
            a.estensione = s.field(2).asString();
            a.fornitore = s.field(3).isNull() ? QString() : s.field(3).asString();
            TPrezziArticolo& x = a.prezzi;
            x.Sconto1 = numero(s.field(4));
            x.Sconto2 = numero(s.field(5));
            x.Sconto3 = numero(s.field(6));
            x.PercOneri = numero(s.field(7));
            x.PercRicarico = numero(s.field(8));
            x.PrezzoListino = numero(s.field(9));
            x.PrezzoNetto = numero(s.field(10));
            x.NettoPiuOneri = numero(s.field(11));
            x.PrezzoVendita = numero(s.field(12));
            a.testoListino = testo(s.field(9));
            a.testoVendita = testo(s.field(12));
            articoli.push_back(std::move(a));
        }
        s.close();
    }

    // Both statements are reused for every article. LISTINO is read through the second database
    // and its transaction, ANAMAG is written through the first; lettura is closed on each path
    // before the next article sets it up again.
    plat::Statement lettura(&ctx->IBDatabase2, &ctx->IBTransaction2);
    plat::Statement scrittura(&ctx->IBDatabase1, &ctx->IBTransaction1);
    const QString sqlLettura = QStringLiteral("SELECT FIRST 1 PRLISTINO, SCONTO1, SCONTO2, SCONTO3, PRACQNETTO, "
                                              "PERCONERI, NETPIUONER, PERCRICVEN, PREZZOVEN FROM LISTINO WHERE ") +
                               condizioneListino(incrocio) + QStringLiteral(" AND CODICEFORN = :FORNITORE");
    bool continua = true;
    for (const Articolo& a : articoli) {
        if (!continua) break;
        if (a.fornitore.isNull()) continue;   // no supplier: no row of its own
        ParametriSql p = parametriCodici(incrocio, a);
        p.emplace_back(QStringLiteral("FORNITORE"), a.fornitore);
        ImpostaIstruzione(lettura, sqlLettura, p);
        lettura.execQuery();
        // No price-list row for this article: it stays as it is and counts neither as updated nor
        // as failed.
        if (lettura.eof()) {
            lettura.close();
            continue;
        }
        TPrezziRigaListino l;
        // The pointers follow the column order of sqlLettura, so the loop can fill the struct by
        // position. A column added to one must be added to the other, and to the count of 9.
        double* campi[] = {&l.PrListino, &l.Sconto1,   &l.Sconto2,    &l.Sconto3,  &l.PrAcqNetto,
                           &l.PercOneri, &l.NetPiuOner, &l.PercRicVen, &l.PrezzoVen};
        for (int i = 0; i < 9; ++i) *campi[i] = numero(lettura.field(i));
        const QString testoPrezzoVen = testo(lettura.field(8));
        const QString testoPrListino = testo(lettura.field(0));
        // These are the prices handed to the histories, where NULL has become 0. testoPrezzoVen
        // and testoPrListino stay empty for NULL and serve only to detect a change.
        const QString prezzoVen = plat::floatToStr(l.PrezzoVen), prListino = plat::floatToStr(l.PrListino);
        lettura.close();

        const auto valori = ValoriAggAnaMag(op, a.prezzi, l, dm->Decimali);
        QStringList assegna;
        ParametriSql pu;
        // Each column name doubles as its parameter name, as in SCONTO1 = :SCONTO1. No column set
        // here is called CODICE, CODICE2 or FORNITORE, so the parameters of the WHERE clause added
        // next cannot clash with them.
        for (const auto& [c, x] : valori) {
            assegna << c + QStringLiteral(" = :") + c;
            pu.emplace_back(c, x);
        }
        for (auto& q : parametriCodici(incrocio, a)) pu.push_back(q);
        pu.emplace_back(QStringLiteral("FORNITORE"), a.fornitore);
        const QString sqlAgg = QStringLiteral("UPDATE ANAMAG SET ") + assegna.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE ") + condizioneArticoli(incrocio) +
                               QStringLiteral(" AND FORNITORE = :FORNITORE");
        try {
            ImpostaIstruzione(scrittura, sqlAgg, pu);
            scrittura.execQuery();
            // Committing article by article keeps the updates already done when a later one fails;
            // the retaining form leaves the transaction open for the next statement.
            ctx->IBTransaction1.commitRetaining();
            // Counts completed statements, one per article visited, however many ANAMAG rows the
            // statement changed.
            ++Aggiornati;
        } catch (const plat::DbError& e) {
            ++Falliti;
            // A rollback that fails as well is ignored, so that the original error is still saved
            // and shown and the loop can go on.
            try {
                ctx->IBTransaction1.rollbackRetaining();
            } catch (const std::exception&) {
            }
            SalvaErroreSql(sqlAgg, pu);
            errore(QStringLiteral("Errore interno: impossibile inserire completare l'aggiornamento\n\n") + e.text() +
                       QStringLiteral("\n\nArticolo ") + a.codice + QStringLiteral(": l'elaborazione prosegue con i successivi."),
                   this);
        }
        // The histories follow the list's prices, whatever the operation.
        if (!idStoricoVendita_.isEmpty() && a.testoVendita != testoPrezzoVen)
            continua = dm->AggiornaStoricoPrezziVendita(a.codice, a.estensione, idStoricoVendita_, prezzoVen, false);
        if (storicoPubblico_ && a.testoListino != testoPrListino)
            continua = dm->AggiornaStoricoPrezziPubblico(a.codice, a.estensione, idStoricoPubblico_, prListino, false);
    }
    if (!continua) {
        // The history reported its own failure: the run stopped there.
        InterrottaDaStorico = true;
        return;
    }
    // Failed updates have already been reported one by one; this message only marks the end of the
    // loop.
    avviso(QStringLiteral("Aggiornamento completato"), this);
}

} // namespace warf
