/*
 * Turns the rows of RIORDIN that are due for ordering into supplier orders, one per supplier or a
 * single one for the preselected supplier. The run reads all proposals into memory, sorted by
 * supplier, then for each group inserts an order header, loads the supplier's data and prices,
 * prices the rows and hands the whole order to the writer. Price reads go per order: the price
 * list first, then purchases only for rows that need them, both cached until the next order
 * replaces them. A single transaction spans the run, with a savepoint around each order, so a
 * failure or a cancel loses the current order and keeps the earlier ones.
 */
#include "reorder/window/OrdiniRiordino.h"

#include <QPointer>
#include <QStringBuilder>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rows/ScritturaOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/LetturaPerBlocchi.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A null BLOCCATO does not pass the comparison with '0', so such a row is left out just like a
// blocked one. ABS lets negative proposals through: -3 is ordered, while 0 and null are skipped.
const QString kDaOrdinare = QStringLiteral("WHERE (A.BLOCCATO = '0') AND (A.CODICEFORNITORE IS NOT NULL) "
                                           "AND (ABS(COALESCE(A.PROPOSTARIORDINO, 0)) > 0)");

// Null and blank text both come out empty. An article without an extension therefore reaches the
// price look-ups as an empty string, which cercata turns back into "no extension".
QString testo(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QString::fromLatin1(nome));
    return v.isNull() ? QString() : v.asString().trimmed();
}
// Null counts as 0, which the pricing further on reads as "no price here".
double numero(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QString::fromLatin1(nome));
    return v.isNull() ? 0.0 : v.asFloat();
}

double valore(const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }

// Text compared as the engine compares it: trailing blanks do not count.
QString senzaBlanchiFinali(const QString& s)
{
    // Only blanks at the end go: "AB  " becomes "AB", but " AB" keeps its leading blank. Keys must
    // pass through here both when stored and when looked up, or equal codes would miss each other
    // in the maps.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

// The extension a look-up asks for: none when empty.
std::optional<QString> cercata(const QString& estensione)
{
    // The empty string stands for a null extension here, because the proposals lost that
    // difference when they were read. The result is compared with the optional extension kept in
    // the caches, where a null column is nullopt.
    if (estensione.isEmpty()) return std::nullopt;
    return senzaBlanchiFinali(estensione);
}

// Codes per statement of the price reads: an order of up to this many
// articles is priced by one statement per source.
constexpr int kCodiciPerBlocco = 100;

// One proposal as read, before pricing. The article's own prices and discounts stay beside Riga
// and not in it, since they are copied into the row only when the article register turns out to be
// the source used.
struct TProposta {
    QString Fornitore;
    TRigaScritturaOrdF Riga;
    double PrezzoListinoFornitore = 0, PrezzoAcquistoNetto = 0, Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;
};

// The supplier's header data; only the code when the supplier is not there.
// `s` is kept for the run: its preparation serves every order.
TFornitoreOrdF LeggiFornitore(plat::Statement& s, const QString& codice)
{
    TFornitoreOrdF f;
    // Set before the query, so that an order for an unknown supplier still carries the code, with
    // the other fields empty.
    f.Codice = codice;
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT RAGSOC, INDIRIZZO, CAP, CITTA, PROVINCIA, NAZIONE, CODICEPAGAMENTO, DRAGSOC1, "
                                     "DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1 FROM FORNITO WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    s.execQuery();
    if (!s.eof()) {
        f.RagSoc = testo(s, "RAGSOC");
        f.Indirizzo = testo(s, "INDIRIZZO");
        f.Cap = testo(s, "CAP");
        f.Citta = testo(s, "CITTA");
        f.Provincia = testo(s, "PROVINCIA");
        f.Nazione = testo(s, "NAZIONE");
        f.Pagamento = testo(s, "CODICEPAGAMENTO");
        f.DRagSoc1 = testo(s, "DRAGSOC1");
        f.DIndirizzo1 = testo(s, "DINDIRIZZO1");
        f.DCap1 = testo(s, "DCAP1");
        f.DCitta1 = testo(s, "DCITTA1");
        f.DProvincia1 = testo(s, "DPROVINCIA1");
        f.DNazione1 = testo(s, "DNAZIONE1");
    }
    // The statement is shared by all the orders of the run, so its cursor is closed before the
    // next supplier is asked for.
    s.close();
    return f;
}

} // namespace

// Reads a price source number from a setting. Empty or non-numeric text gives the default, " 2 "
// gives 2. The range is not checked: a number that matches no source is returned as it is, and
// ends the search for a price when its turn comes.
int PrioritaOrdF(const QString& valore, int predefinita)
{
    bool ok = false;
    const int n = valore.trimmed().toInt(&ok);
    return ok ? n : predefinita;
}

// Keeps a pointer and a reference to statements owned by the caller, which must outlive this
// object. A null `listino` means that there is no price list to read; an invalid `dal` means that
// purchases are taken whatever their date.
TPrezziOrdineRiordino::TPrezziOrdineRiordino(plat::Statement* listino, plat::Statement& movimenti, const QDate& dal)
    : listino_(listino), movimenti_(movimenti), dal_(dal)
{
}

// Replaces the cached price list rows with those of one supplier and the given articles.
// CodiceListino and DaListino answer from this cache alone, so it must be called for each order
// before either of them.
void TPrezziOrdineRiordino::LeggiListino(const QString& fornitore, const QStringList& codici)
{
    // Cleared before the null check, so that no rows of the previous supplier remain.
    righe_.clear();
    if (!listino_) return;
    // An article ordered in two extensions appears twice in the list. If the two fell into
    // different blocks, its rows would be read and cached twice.
    QStringList diversi = codici;
    diversi.removeDuplicates();
    // By the article's code only: the supplier is compared here, so that a
    // long list of the supplier is never walked for each code.
    const QString f = senzaBlanchiFinali(fornitore);
    LeggiPerBlocchi(*listino_,
                    QStringLiteral("SELECT L.CODICE, L.ESTENSIONE, COALESCE(L.CODICEART2, ''), COALESCE(L.PRACQNETTO, 0), "
                                   "COALESCE(L.PRLISTINO, 0), L.SCONTO1, L.SCONTO2, L.SCONTO3, L.ID, L.CODICEFORN "
                                   "FROM LISTINO L WHERE L.CODICE IN (%1)"),
                    {}, diversi, kCodiciPerBlocco, [&](const plat::Statement& s) {
                        // Field numbers follow the order of the SELECT: 9 is CODICEFORN, the last
                        // column. Changing the column list means renumbering all these reads.
                        if (s.field(9).isNull() || senzaBlanchiFinali(s.field(9).asString()) != f) return;
                        RigaListino r;
                        // A null extension stays nullopt, distinct from an empty one: DaListino
                        // tells them apart, CodiceListino does not.
                        if (!s.field(1).isNull()) r.Estensione = senzaBlanchiFinali(s.field(1).asString());
                        r.CodiceCliFor = senzaBlanchiFinali(s.field(2).asString());
                        r.Netto = s.field(3).asFloat();
                        r.Listino = s.field(4).asFloat();
                        r.Sconto1 = valore(s.field(5));
                        r.Sconto2 = valore(s.field(6));
                        r.Sconto3 = valore(s.field(7));
                        r.Id = s.field(8).asInt64();
                        righe_[senzaBlanchiFinali(s.field(0).asString())].push_back(std::move(r));
                    });
    // The query has no ORDER BY, and both look-ups stop at the first match. Sorting by ID makes
    // the lowest ID win on every run.
    for (auto& [codice, righe] : righe_)
        std::sort(righe.begin(), righe.end(), [](const RigaListino& a, const RigaListino& b) { return a.Id < b.Id; });
}

// Caches the latest priced purchase of each article and extension from one supplier, replacing
// what the previous order left. Only movements with a price above 0 and a reason whose PERSONA is
// 'F' count, so a newer movement at price 0 does not hide an older priced one.
void TPrezziOrdineRiordino::LeggiAcquisti(const QString& fornitore, const QStringList& codici)
{
    acquisti_.clear();
    QStringList diversi = codici;
    diversi.removeDuplicates();
    // The newest purchase of each article and extension, as the engine
    // orders them (date, then ID, both descending).
    ParametriSql p{{QStringLiteral("F"), fornitore}};
    QString periodo;
    // The limit is inclusive: a purchase made on the very day of `dal_` still counts. The
    // parameter is added together with its clause, so the two always match.
    if (dal_.isValid()) {
        periodo = QStringLiteral(" AND M.DATA >= :DAL");
        p.emplace_back(QStringLiteral("DAL"), dal_);
    }
    LeggiPerBlocchi(movimenti_,
                    QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICEART, PREZZO FROM (SELECT M.CODICEARTICOLO, "
                                   "M.ESTENSIONECODICEART, M.PREZZO, ROW_NUMBER() OVER (PARTITION BY M.CODICEARTICOLO, "
                                   "M.ESTENSIONECODICEART ORDER BY M.DATA DESC, M.ID DESC) AS N FROM MOVMAG M WHERE "
                                   "M.CODICEFORNITORE = :F AND M.CODICEARTICOLO IN (%1)") %
                        periodo %
                        QStringLiteral(" AND M.PREZZO > 0 AND M.CAUSALE IN (SELECT CODICE FROM CAUMAG1 WHERE "
                                       "PERSONA = 'F')) WHERE N = 1"),
                    p, diversi, kCodiciPerBlocco, [this](const plat::Statement& s) {
                        std::optional<QString> estensione;
                        if (!s.field(1).isNull()) estensione = senzaBlanchiFinali(s.field(1).asString());
                        // The query returns one row for each article and extension. The key keeps
                        // a null extension as nullopt, the form in which DaMovMag asks for it.
                        acquisti_[{senzaBlanchiFinali(s.field(0).asString()), estensione}] = s.field(2).asFloat();
                    });
}

// The supplier's code for an article, from the first cached row with the same extension; null and
// empty extensions are equal here. The result is empty when nothing matches.
QString TPrezziOrdineRiordino::CodiceListino(const QString& codice, const QString& estensione) const
{
    const auto righe = righe_.find(senzaBlanchiFinali(codice));
    if (righe == righe_.end()) return QString();
    const QString e = senzaBlanchiFinali(estensione);
    for (const RigaListino& r : righe->second)
        if (r.Estensione.value_or(QString()) == e) return r.CodiceCliFor.trimmed();
    return QString();
}

// Looks for the row that agrees on article, extension and supplier's code. On success it fills the
// price, and the discounts only with a list price; on failure the caller's values are untouched,
// so the next source starts from a clean row.
bool TPrezziOrdineRiordino::DaListino(const QString& codice, const QString& estensione, const QString& codiceCliFor,
                                      double& prezzo, double& sconto1, double& sconto2, double& sconto3) const
{
    const auto righe = righe_.find(senzaBlanchiFinali(codice));
    if (righe == righe_.end()) return false;
    const std::optional<QString> e = cercata(estensione);
    const QString c2 = senzaBlanchiFinali(codiceCliFor);
    for (const RigaListino& r : righe->second) {
        // Both sides are optionals: an empty request matches only rows whose extension is null.
        if (r.Estensione != e || r.CodiceCliFor != c2) continue;
        // Only the first matching row counts.
        if (r.Listino != 0) {
            // The list price goes before the net one and brings its discounts along. With list 12,
            // net 9 and a first discount of 10, the row gets 12 and 10; with list 0 it gets 9 and
            // the discounts it already had.
            prezzo = r.Listino;
            sconto1 = r.Sconto1;
            sconto2 = r.Sconto2;
            sconto3 = r.Sconto3;
            return true;
        }
        if (r.Netto != 0) {
            prezzo = r.Netto;
            return true;
        }
        // A matching row with both prices at 0 ends the search, even if a later row with a higher
        // ID has a price.
        return false;
    }
    return false;
}

// Answers from what LeggiAcquisti last cached; discounts are not touched. An article missing from
// the cache gives false, whether it was never bought or was not in the list read.
bool TPrezziOrdineRiordino::DaMovMag(const QString& codice, const QString& estensione, double& prezzo) const
{
    const auto a = acquisti_.find({senzaBlanchiFinali(codice), cercata(estensione)});
    if (a == acquisti_.end()) return false;
    prezzo = a->second;
    return true;
}

TOrdiniRiordino::TOrdiniRiordino(TDataModuleWarf& dm, QWidget* finestra) : dm_(dm), finestra_(finestra) {}

// Runs the whole creation and returns how many orders were committed. That number can be above 0
// even after an error or a cancel, because the orders completed before it are kept; it is 0 when a
// check fails, the user declines or the final commit fails.
int TOrdiniRiordino::Crea(const TOpzioniOrdiniRiordino& opzioni)
{
    TTabXForm* ctx = dm_.Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction& tr = ctx->IBTransaction1;
    // Whether there is any proposal at all: the first row read is enough.
    auto vuota = [&] {
        // The context's transaction may already be active. It also serves the reading of the
        // proposals below and is ended only after the run.
        tr.startIfNeeded();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT FIRST 1 1 FROM RIORDIN"));
        s.execQuery();
        const bool nessuna = s.eof();
        s.close();
        return nessuna;
    };
    try {
        if (vuota()) {
            Avviso(QStringLiteral("La tabella è vuota"));
            return 0;
        }
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }
    const QString linea = dm_.ValoreTabX(QStringLiteral("LineaRiordOrdF"), false).trimmed();
    const QString tipoDoc = dm_.ValoreTabX(QStringLiteral("TipoDocRiordOrdF"), false).trimmed();
    if (linea.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: è necessario impostare una linea ordini fornitori nella quale verranno "
                              "creati gli ordini"));
        return 0;
    }
    if (tipoDoc.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: è necessario impostare un tipo documento ordini fornitori nella quale "
                              "verranno creati gli ordini"));
        return 0;
    }
    const QString preselezionato = opzioni.FornitorePreselezionato.trimmed();
    // In this mode each proposal goes to the one supplier, whatever its own CODICEFORNITORE, so a
    // blank code would leave the order without a supplier.
    if (opzioni.Preselezionato && preselezionato.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: nessun fornitore preselezionato. Calcolare un'interrogazione con un "
                              "fornitore prima di creare gli ordini per il fornitore preselezionato"));
        return 0;
    }
    if (plat::messageDlg(QStringLiteral("Creare gli ordini?"), plat::MsgType::Confirmation, plat::mbYesNo, 0,
                         finestra_) != plat::mrYes)
        return 0;

    // Without a parent window there is no progress window, and each later use of `info` checks for
    // that. The confirmation above is asked in either case.
    std::unique_ptr<TInfoElabForm> info;
    if (finestra_) {
        info = std::make_unique<TInfoElabForm>(finestra_);
        info->Label1->setText(QStringLiteral("Inizializzazione elaborazione"));
        info->show();
        TInfoElabForm::ElaboraEventi();
    }
    auto chiudi = [&info] {
        if (info) info->hide();
    };

    // Every proposal to order, read before anything is written.
    std::vector<TProposta> proposte;
    try {
        plat::Statement s(&db, &tr);
        // The left join keeps proposals whose article is not in ANAMAG; their unit is empty and
        // their register prices are 0. The order by supplier is required: the loop below closes an
        // order as soon as the supplier changes, so scattered rows would give one supplier several
        // orders.
        s.setSql(QStringLiteral("SELECT A.CODICEFORNITORE, A.CODICE, A.ESTENSIONECODICE, A.CODICEARTICOLO2, "
                                "A.DESCRIZIONE, A.PROPOSTARIORDINO, B.UDM, B.PREZZOLISTINOFORNITORE, "
                                "B.PREZZOACQUISTONETTO, B.SCONTO1, B.SCONTO2, B.SCONTO3, B.CODIVA FROM RIORDIN A "
                                "LEFT JOIN ANAMAG B ON A.CODICE = B.CODICE AND COALESCE(A.ESTENSIONECODICE, 0) = "
                                "COALESCE(B.ESTENSIONE, 0) ") +
                 kDaOrdinare + QStringLiteral(" ORDER BY A.CODICEFORNITORE, A.CODICE, A.ESTENSIONECODICE"));
        s.execQuery();
        for (; !s.eof(); s.next()) {
            TProposta p;
            p.Fornitore = testo(s, "CODICEFORNITORE");
            p.Riga.Codice = testo(s, "CODICE");
            p.Riga.Estensione = testo(s, "ESTENSIONECODICE");
            p.Riga.CodiceCliFor = testo(s, "CODICEARTICOLO2");
            p.Riga.Descrizione = testo(s, "DESCRIZIONE");
            p.Riga.Udm = testo(s, "UDM");
            // With a null CODIVA the row keeps its initial value, so a missing code is not turned
            // into 0.
            if (const plat::Value v = s.fieldByName(QStringLiteral("CODIVA")); !v.isNull()) p.Riga.CodIva = v.asInteger();
            p.Riga.Quantita = numero(s, "PROPOSTARIORDINO");
            p.PrezzoListinoFornitore = numero(s, "PREZZOLISTINOFORNITORE");
            p.PrezzoAcquistoNetto = numero(s, "PREZZOACQUISTONETTO");
            p.Sconto1 = numero(s, "SCONTO1");
            p.Sconto2 = numero(s, "SCONTO2");
            p.Sconto3 = numero(s, "SCONTO3");
            proposte.push_back(std::move(p));
        }
        s.close();
    } catch (const std::exception& e) {
        chiudi();
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }
    if (proposte.empty()) {
        chiudi();
        Avviso(QStringLiteral("Attenzione: nessun ordine da creare con i dati ottenuti"));
        return 0;
    }

    const int priorita[3] = {PrioritaOrdF(dm_.ValoreTabX(QStringLiteral("AggancioOrdFPriorita1"), false), 0),
                             PrioritaOrdF(dm_.ValoreTabX(QStringLiteral("AggancioOrdFPriorita2"), false), 1),
                             PrioritaOrdF(dm_.ValoreTabX(QStringLiteral("AggancioOrdFPriorita3"), false), 2)};
    bool giorniOk = false;
    const int giorni = dm_.ValoreTabX(QStringLiteral("AggancioOrdFValiditaData"), false).trimmed().toInt(&giorniOk);
    // With 30 days and a run on 31 March the limit is 1 March. If the setting is empty or not a
    // number the date stays invalid, and LeggiAcquisti then sets no limit.
    const QDate dal = giorniOk ? opzioni.Oggi.addDays(-giorni) : QDate();
    // Both the caller's option and the setting are needed. When they hold, the code on the
    // proposal is replaced even if the price list has none to offer, and the row then goes on with
    // an empty one.
    const bool codiceDaListino =
        opzioni.CodiceDaListino && dm_.ValoreTabX(QStringLiteral("RiordinoCodRiport"), false) == QLatin1String("1");
    const QString porto = dm_.ValoreTabX(QStringLiteral("PortoRiordOrdF"), false);
    // The price list lives in a second database. When that is not connected, the price list source
    // finds nothing and the search moves on to the next one.
    const bool listino = ctx->IBDatabase2.connected();

    std::unique_ptr<TDataModuleLert> lert;
    try {
        lert = std::make_unique<TDataModuleLert>(dm_.SlotContesto);
    } catch (const std::exception& e) {
        chiudi();
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }
    if (info) info->Label1->setText(QStringLiteral("Creazione ordini"));

    // One transaction for the run, committed once at its end: read
    // committed, so that the numbering sees the run's own headers and
    // everything others committed; the line stays held for numbering until
    // that commit. Each order is a part of it, undone alone when it cannot
    // be stored whole; the orders stored before it stay.
    TTenutaNumerazione tenuta(*lert, TTenutaNumerazione::Fine::Sempre);
    // Declared before the statements that run on it, so that on an early return they are destroyed
    // first.
    std::unique_ptr<plat::Transaction> corsa;
    // The price sources' statements, prepared once for the run; the price
    // list read on a fresh view of it, which others may be changing.
    std::unique_ptr<plat::Statement> daListino, daMovMag, fornitore;
    std::unique_ptr<TPrezziOrdineRiordino> prezzi;
    std::unique_ptr<TScritturaOrdiniFornitore> scrittura;
    try {
        corsa = AvviaTransazioneReadCommitted(db);
        scrittura = std::make_unique<TScritturaOrdiniFornitore>(*lert, *corsa);
        daMovMag = std::make_unique<plat::Statement>(&db, corsa.get());
        fornitore = std::make_unique<plat::Statement>(&db, corsa.get());
        if (listino) {
            // A transaction left open here could still show the price list as it was earlier;
            // ending it and starting again gives the fresh view.
            if (ctx->IBTransaction2.inTransaction()) ctx->IBTransaction2.commit();
            ctx->IBTransaction2.start();
            daListino = std::make_unique<plat::Statement>(&ctx->IBDatabase2, &ctx->IBTransaction2);
        }
        prezzi = std::make_unique<TPrezziOrdineRiordino>(daListino.get(), *daMovMag, dal);
    } catch (const std::exception& e) {
        chiudi();
        Errore(QStringLiteral("Errore interno\n") + QString::fromUtf8(e.what()));
        return 0;
    }

    int creati = 0;
    // The message of the failure that ended the run, shown after the commit.
    QString errore;
    bool annullato = false;
    size_t i = 0;
    while (i < proposte.size()) {
        // With five proposals, two for one supplier and three for another, the first pass takes
        // indexes 0 and 1 and the second starts at 2. With a preselected supplier a single pass
        // takes all five.
        const QString codiceFornitore = opzioni.Preselezionato ? preselezionato : proposte[i].Fornitore;
        // Set before the header is inserted, so that undoing it removes header and rows together.
        // Leaving the loop body without reaching release() undoes the order.
        plat::Savepoint ordineIntero(*corsa, QStringLiteral("ORDINE_RIORDINO"));
        qint64 nuovo = 0;
        try {
            lert->InsertOrdF(*corsa, linea, opzioni.Oggi, tipoDoc, nuovo);
        } catch (const std::exception& e) {
            errore = QStringLiteral("Errore interno: impossibile inserire un nuovo record\r\n") + QString::fromUtf8(e.what());
            // Leaves the loop and does not return: the orders already completed must still reach
            // the commit below.
            break;
        }
        const QString id = QString::number(nuovo);
        TOrdineScritturaOrdF ordine;
        ordine.Porto = porto;
        try {
            ordine.Fornitore = LeggiFornitore(*fornitore, codiceFornitore);
            // The order's proposals: up to the next supplier, or all of them.
            size_t fine = i;
            while (fine < proposte.size() && (opzioni.Preselezionato || proposte[fine].Fornitore == codiceFornitore)) ++fine;
            QStringList codici;
            for (size_t k = i; k < fine; ++k) codici << proposte[k].Riga.Codice;
            prezzi->LeggiListino(codiceFornitore, codici);
            // Each row priced by the sources in their order, until one gives
            // a price; false when it came to the purchases and they are not
            // read yet.
            auto prezza = [&](const TProposta& p, bool acquistiLetti, TRigaScritturaOrdF& r) {
                // Starts from the unpriced proposal each time, so the second attempt carries
                // nothing over from the first.
                r = p.Riga;
                if (codiceDaListino) r.CodiceCliFor = prezzi->CodiceListino(r.Codice, r.Estensione);
                for (int fonte : priorita) {
                    if (fonte == int(TFontePrezzoOrdF::Listino)) {
                        if (prezzi->DaListino(r.Codice, r.Estensione, r.CodiceCliFor, r.Prezzo, r.Sconto1, r.Sconto2,
                                              r.Sconto3))
                            return true;
                    } else if (fonte == int(TFontePrezzoOrdF::UltimoAcquisto)) {
                        // Stops here instead of trying the next source, which would otherwise take
                        // precedence over a purchase not yet looked up.
                        if (!acquistiLetti) return false;
                        if (prezzi->DaMovMag(r.Codice, r.Estensione, r.Prezzo)) return true;
                    } else if (fonte == int(TFontePrezzoOrdF::Anagrafica)) {
                        // A list price under 0.01 counts as missing: with 0 and a net price of
                        // 7.20 the row gets 7.20 and no register discounts. This source always
                        // ends the search, even at price 0, so any source placed after it is never
                        // asked.
                        if (p.PrezzoListinoFornitore < 0.01) {
                            r.Prezzo = p.PrezzoAcquistoNetto;
                        } else {
                            r.Prezzo = p.PrezzoListinoFornitore;
                            r.Sconto1 = p.Sconto1;
                            r.Sconto2 = p.Sconto2;
                            r.Sconto3 = p.Sconto3;
                        }
                        return true;
                    } else {
                        return true;
                    }
                }
                return true;
            };
            // The purchases are read for the rows that come to them.
            const size_t primo = i;
            // Indexed from the order's first proposal, since `i` moves on in the loop below while
            // `primo` stays.
            std::vector<TRigaScritturaOrdF> righe(fine - primo);
            std::vector<bool> prezzate(fine - primo);
            QStringList daAcquisti;
            for (size_t k = primo; k < fine; ++k) {
                prezzate[k - primo] = prezza(proposte[k], false, righe[k - primo]);
                if (!prezzate[k - primo]) daAcquisti << proposte[k].Riga.Codice;
            }
            // Called even with an empty list, as it also clears the purchases of the previous
            // supplier.
            prezzi->LeggiAcquisti(codiceFornitore, daAcquisti);
            for (; i < fine; ++i) {
                // The second attempt repeats the search from the first source, now with the
                // purchases available. If no source gives a price, the row is still ordered, with
                // the price it started with.
                if (!prezzate[i - primo]) prezza(proposte[i], true, righe[i - primo]);
                ordine.Righe.push_back(std::move(righe[i - primo]));
                if (info) {
                    // Progress counts proposals over the whole run, not orders: after the third of
                    // five it shows 60.
                    info->Avanza(int(100 * (i + 1) / proposte.size()));
                    annullato = annullato || info->Annullato;
                }
                // The callback receives the number of proposals handled so far, counting from 1;
                // returning false cancels just as the window does.
                if (DopoRiga && !DopoRiga(int(i + 1))) annullato = true;
                if (annullato) break;
            }
        } catch (const std::exception& e) {
            errore = QStringLiteral("Errore interno durante la creazione delle righe ordine\n") + QString::fromUtf8(e.what());
            break;
        }
        // A cancel ends the run: the order being filled goes, header included.
        if (annullato) break;
        // Reached only with all the rows of the order in place. A cancel at the very last row has
        // already left the loop, so that order is not written either.
        const TEsitoScritturaOrdF esito = scrittura->Scrivi(id, ordine);
        if (!esito) {
            const QString motivo = esito.Esito.Errore.isEmpty() ? esito.Esito.Avviso : esito.Esito.Errore;
            errore = (esito.TestataFallita ? QStringLiteral("Errore interno durante la creazione delle testate ordini")
                                           : QStringLiteral("Errore interno durante la creazione delle righe ordine")) +
                     QLatin1Char('\n') + motivo;
            break;
        }
        // From here the order belongs to the run's transaction and later failures no longer undo
        // it; only a failed commit does.
        ordineIntero.release();
        ++creati;
    }
    // The savepoint of an order not stored whole has undone it by now.
    try {
        // `prezzi` refers to the statements, so it goes first; the statements on this transaction
        // are then released before it is committed.
        prezzi.reset();
        daMovMag.reset();
        fornitore.reset();
        scrittura.reset();
        corsa->commit();
    } catch (const std::exception& e) {
        chiudi();
        try {
            // A failure of the rollback is ignored, so that the message shown is the one about the
            // commit.
            corsa->rollback();
        } catch (const std::exception&) {
        }
        Errore(QStringLiteral("Errore interno durante la memorizzazione degli ordini: nessun ordine è stato "
                              "creato\n") +
               QString::fromUtf8(e.what()));
        // Returns 0 and not `creati`: the orders counted so far were lost with the transaction.
        return 0;
    }
    // Only after the commit, when the new numbers are visible to others; freed earlier, the line
    // could be numbered by someone who does not see them yet.
    tenuta.Libera();
    chiudi();
    // The context's own transaction began before the run (the counts): it is
    // ended, so that what opens next on it (the order editor, the lists)
    // reads the orders just created instead of its older snapshot.
    if (tr.inTransaction()) {
        try {
            tr.commit();
        } catch (const std::exception&) {
            tr.forceEnd();
        }
    }
    if (!errore.isEmpty()) {
        // Shown only now, with the transactions ended, so that nothing stays locked while the
        // message waits for the user.
        Errore(errore);
        return creati;
    }
    // A cancel gives no message; the caller learns from the count how many orders were kept.
    if (annullato) return creati;
    Informazione(QStringLiteral("Creazione effettuata"));
    return creati;
}

} // namespace warf
