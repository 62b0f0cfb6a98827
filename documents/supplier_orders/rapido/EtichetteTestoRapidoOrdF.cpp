// The piece labels of the quick-rows page.
#include "documents/supplier_orders/rapido/EtichetteTestoRapidoOrdF.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <cmath>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/seriali/StampaEticBarcode.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/rapido/FrameOrdFTestoRapido.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/label/StampaTermica.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "documents/core/seriali/BarcodeBexoni.h"
#include "documents/core/seriali/FinestreSeriali.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

const QChar kACapo = QLatin1Char('\r');
const QString kErroreRighe = QStringLiteral("Errore interno durante la gestione delle righe con articolo ma senza quantità");

// Tries the types that carry their own Unicode text before falling back on what(), which is read
// as UTF-8. A cast that does not fit gives null, so the order of the tests decides only when an
// exception fits more than one.
QString testoDi(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (const auto* d = dynamic_cast<const ErroreDocumento*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// Turns an exception into a message and false, so a caller needs only to return. It undoes nothing
// itself: that is left to whoever owns the write scope.
bool esegui(const QString& titolo, const std::function<void()>& lavoro)
{
    try {
        lavoro();
        return true;
    } catch (const std::exception& e) {
        Errore(titolo + kACapo + testoDi(e));
        return false;
    }
}

// The columns of RIGHEORDF a copy of a row takes (all but the order and
// the number), in the table's order; names as the database gives them.
QStringList colonneCopia(plat::Database& db, plat::Transaction& tr)
{
    // The column list comes from the database's own catalogue, so a column added to RIGHEORDF is
    // copied too, with no change here.
    plat::Statement s(&db, &tr);
    tr.startIfNeeded();
    s.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RIGHEORDF' "
                            "ORDER BY RDB$FIELD_POSITION"));
    s.execQuery();
    QStringList c;
    for (; !s.eof(); s.next()) {
        const QString n = s.field(0).asString().trimmed();
        // EsplodiQuantita's INSERT names these two columns itself, with the new row number;
        // leaving them in would name them twice and the statement would fail.
        if (n == QLatin1String("CODICEDOCUMENTO") || n == QLatin1String("NRIGA")) continue;
        // Only plain identifiers ever enter the statement.
        for (QChar ch : n)
            if (!ch.isLetterOrNumber() && ch != QLatin1Char('_') && ch != QLatin1Char('$'))
                throw plat::DbError(QStringLiteral("Colonna non valida: ") + n);
        c << n;
    }
    return c;
}

} // namespace

// One object for the whole program, created at the first call; a function stored in it stays in
// force for all later calls.
TSupportoEtichetteOrdF& SupportoEtichetteOrdF()
{
    static TSupportoEtichetteOrdF s;
    return s;
}

// ---------------------------------------------------------------- row routines

bool EliminaRigheSenzaQuantita(TAmbitoScrittura& a, TTabXForm&, qint64 id)
{
    // The removed rows leave gaps: the rows are read once in their order
    // (sorted before any row changes) and numbered from 1, each found again
    // by its record key; the indexed order column is never touched.
    return esegui(kErroreRighe, [&] {
        // A NULL quantity on a row with an article is what deletes it; a quantity of 0 does not.
        // If row 2 of 4 goes, rows 1, 3 and 4 become 1, 2 and 3. Going upwards matters: with
        // distinct numbers from 1, a new number is never above the old one, so it cannot meet a
        // number still in use.
        a.Esegui(QStringLiteral("EXECUTE BLOCK (ID INTEGER = :ID)\n"
                                "AS\n"
                                "  DECLARE N INTEGER = 1;\n"
                                "  DECLARE K CHAR(8) CHARACTER SET OCTETS;\n"
                                "BEGIN\n"
                                "  DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND COALESCE(CODICEARTICOLO, '') <> '' "
                                "AND QUANTITAINCIFRE IS NULL;\n"
                                "  FOR SELECT RDB$DB_KEY FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA INTO :K DO\n"
                                "  BEGIN\n"
                                "    UPDATE RIGHEORDF SET NRIGA = :N WHERE RDB$DB_KEY = :K;\n"
                                "    N = N + 1;\n"
                                "  END\n"
                                "END"),
                 {{QStringLiteral("ID"), id}});
    });
}

bool QuantitaUnoSenzaQuantita(TAmbitoScrittura& a, TTabXForm&, qint64 id)
{
    return esegui(kErroreRighe, [&] {
        // Here NULL and 0 both count as missing. No row is removed, so the numbering stays as it
        // is.
        a.Esegui(QStringLiteral("UPDATE RIGHEORDF SET QUANTITAINCIFRE = 1 WHERE CODICEDOCUMENTO = :ID AND "
                                "COALESCE(QUANTITAINCIFRE, 0) = 0"),
                 {{QStringLiteral("ID"), id}});
    });
}

// Splits each row of quantity n into n rows of quantity 1, over the whole order. The check for
// decimals comes before any write, so a refusal there has changed nothing; a failure during the
// split returns false and leaves the undoing to the caller's scope.
bool EsplodiQuantita(TAmbitoScrittura& a, TTabXForm& ctx, qint64 id)
{
    plat::Database& db = ctx.IBDatabase1;
    plat::Transaction& tr = ctx.IBTransaction1;
    // A quantity with decimals cannot be split into pieces.
    QString riga;
    try {
        plat::Statement s(&db, &tr);
        tr.startIfNeeded();
        // The cast drops the decimals, so 2.5 differs from its whole value and is caught, while 3
        // is not. Quantities up to 1, such as 0.5, are not looked at because they are not split.
        // The first row by number is the one named to the user.
        s.setSql(QStringLiteral("SELECT FIRST 1 NRIGA FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND QUANTITAINCIFRE > 1 "
                                "AND QUANTITAINCIFRE <> CAST(QUANTITAINCIFRE AS BIGINT) ORDER BY NRIGA"));
        s.setParam(QStringLiteral("ID"), id);
        s.execQuery();
        if (!s.eof()) riga = s.field(0).asString();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la generazione barcode:") + kACapo + testoDi(e));
        return false;
    }
    if (!riga.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: la riga n° ") + riga +
               QStringLiteral(" ha una quantità non intera: impossibile generare i seriali"));
        return false;
    }
    // One pass from the last row up: each row moves up by the pieces the
    // rows before it add (so no two rows ever share a number), takes
    // quantity 1 in the same update (a row written twice in a transaction
    // costs the engine far more than once) and is followed by its copies.
    return esegui(QStringLiteral("Errore interno durante la generazione barcode:"), [&] {
        const QString colonne = colonneCopia(db, tr).join(QStringLiteral(", "));
        // Rows 1, 2, 3 with quantities 3, 1, 2 give TOTALE = 3. Row 3 goes to 3 + 3 - 1 = 5 with a
        // copy at 6, row 2 to 4, and row 1 stays at 1 with copies at 2 and 3. Copies are taken
        // after the row's update, so they already have quantity 1. A NULL quantity counts as one
        // piece and stays NULL.
        a.Esegui(QStringLiteral("EXECUTE BLOCK (ID INTEGER = :ID)\n"
                                "AS\n"
                                "  DECLARE TOTALE INTEGER;\n"
                                "  DECLARE DOPO INTEGER = 0;\n"
                                "  DECLARE R INTEGER;\n"
                                "  DECLARE Q INTEGER;\n"
                                "  DECLARE NUOVA INTEGER;\n"
                                "  DECLARE K INTEGER;\n"
                                "  DECLARE CHIAVE CHAR(8) CHARACTER SET OCTETS;\n"
                                "BEGIN\n"
                                "  SELECT COALESCE(SUM(CAST(QUANTITAINCIFRE AS INTEGER) - 1), 0) FROM RIGHEORDF "
                                "WHERE CODICEDOCUMENTO = :ID AND QUANTITAINCIFRE > 1 INTO :TOTALE;\n"
                                "  FOR SELECT NRIGA, CASE WHEN QUANTITAINCIFRE > 1 THEN CAST(QUANTITAINCIFRE AS INTEGER) ELSE 1 END, "
                                "RDB$DB_KEY FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA DESC INTO :R, :Q, :CHIAVE DO\n"
                                "  BEGIN\n"
                                "    DOPO = DOPO + Q - 1;\n"
                                "    NUOVA = R + TOTALE - DOPO;\n"
                                "    IF (NUOVA <> R OR Q > 1) THEN UPDATE RIGHEORDF SET NRIGA = :NUOVA, QUANTITAINCIFRE = "
                                "IIF(:Q > 1, 1, QUANTITAINCIFRE) WHERE RDB$DB_KEY = :CHIAVE;\n"
                                "    IF (Q > 1) THEN\n"
                                "    BEGIN\n"
                                "      K = 1;\n"
                                "      WHILE (K < Q) DO\n"
                                "      BEGIN\n"
                                "        INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, ") +
                     colonne + QStringLiteral(") SELECT CODICEDOCUMENTO, :NUOVA + :K, ") + colonne +
                     QStringLiteral(" FROM RIGHEORDF WHERE RDB$DB_KEY = :CHIAVE;\n"
                                    "        K = K + 1;\n"
                                    "      END\n"
                                    "    END\n"
                                    "  END\n"
                                    "END"),
                 {{QStringLiteral("ID"), id}});
    });
}

// ---------------------------------------------------------------- the command

namespace {

// The counts over the order's article rows.
struct Conteggi {
    // Qta0 counts quantities that are NULL or 0. The No and Si counts split the same rows by
    // whether the serial is filled in: of three rows with two serials, SerialiNo is 1 and
    // SerialiSi 2. QtaMulti works on the absolute value, so a quantity of -3 with a serial counts
    // too.
    qint64 Qta0 = 0, SerialiNo = 0, SerialiSi = 0, QtaMulti = 0, CartoniNo = 0, CartoniSi = 0;
};

Conteggi conta(TTabXForm& ctx, qint64 id)
{
    plat::Statement s(&ctx.IBDatabase1, &ctx.IBTransaction1);
    ctx.IBTransaction1.startIfNeeded();
    s.setSql(QStringLiteral(
        "SELECT "
        "SUM(CASE WHEN COALESCE(QUANTITAINCIFRE, 0) = 0 THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN COALESCE(SERIALE, '') = '' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN COALESCE(SERIALE, '') <> '' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN ABS(COALESCE(QUANTITAINCIFRE, 0)) > 1 AND COALESCE(SERIALE, '') <> '' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN COALESCE(SERIALECARTONE, '') = '' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN COALESCE(SERIALECARTONE, '') <> '' THEN 1 ELSE 0 END) "
        "FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND COALESCE(CODICEARTICOLO, '') <> ''"));
    s.setParam(QStringLiteral("ID"), id);
    s.execQuery();
    Conteggi c;
    if (s.eof()) return c;
    // Sums over no rows come back as one record of NULLs, not as an empty result; they are read as
    // 0.
    auto n = [&](int i) { return s.field(i).isNull() ? 0 : s.field(i).asInt64(); };
    // Filled by position: the SELECT's columns, these indexes and the fields of Conteggi have to
    // keep the same order.
    c = {n(0), n(1), n(2), n(3), n(4), n(5)};
    return c;
}

// A column the query lacks and a NULL value both give an empty string, so callers have one case to
// test.
QString campo(plat::Dataset& d, const char* nome)
{
    plat::Field* f = d.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Filled by position from the SELECT that reads the rows after the split; a field added here needs
// its column in the same place.
struct RigaEtichetta {
    int NRiga = 0;
    QString Codice, Estensione, Seriale, SerialeCartone, CodiceCartone;
};

} // namespace

// Checks the current row, asks the user what to do, and, when serials are to be generated, splits
// the rows and writes the serials in one write scope. Labels are only collected along the way;
// printing, report editing and export come after the commit. A return before that point leaves the
// writes to be undone by the closing object below.
void StampaEtichetteTestoRapidoOrdF(TOrdFForm& e, TFrameOrdFTestoRapido& f)
{
    plat::Query& q = f.QueryTesto;
    if (f.RigheMostrate() == 0) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    if (campo(q, "CODICEARTICOLO").isEmpty()) {
        Avviso(QStringLiteral("La riga corrente non ha il codice articolo"));
        return;
    }
    plat::Field* qta = q.findField(QStringLiteral("QUANTITAINCIFRE"));
    // The quantity is cut to a whole number: 0.5 counts as none, while 1.5 passes here and is
    // refused by EsplodiQuantita if serials are generated.
    if (!qta || qta->isNull() || qint64(qta->asFloat()) == 0) {
        Avviso(QStringLiteral("La riga corrente non ha la quantità"));
        return;
    }
    TTabXForm& ctx = *e.Contesto();
    TDataModuleLert& dm = *e.ModuloDocumenti();
    const qint64 id = e.IDOrdine.toLongLong();
    const int rigaCorrente = campo(q, "NRIGA").toInt();
    const Conteggi c = conta(ctx, id);
    // A split copies the serial with the other columns, so a row of three pieces would leave one
    // serial on three rows wherever no new one is assigned.
    if (c.QtaMulti > 0) {
        Avviso(QStringLiteral("Attenzione: sono state rilevate righe con quantità maggiore di 1 e seriale assegnato"));
        return;
    }

    // These three are declared before the closing object because it uses them by reference: locals
    // are destroyed in reverse order, so they still exist when it runs.
    bool sbloccato = false;
    int corrente = rigaCorrente;
    std::unique_ptr<TAmbitoScrittura> ambito;
    // Whatever the end: what is not committed is undone, the rows shown
    // again on the same row, the order locked again when it was let go.
    struct Fine {
        std::function<void()> f;
        ~Fine() { f(); }
    } fine{[&] {
        // Has to precede the reload: uncommitted changes are dropped first, so the page shows the
        // rows as they really are in the database.
        ambito.reset();
        try {
            // The reload runs inside a destructor, where an escaping exception would end the
            // program; a failure is therefore swallowed and the relocking still takes place.
            f.CaricaRighe(e.IDOrdine, QString::number(corrente));
        } catch (const std::exception&) {
        }
        if (sbloccato && f.Comandi) f.Comandi->Riblocca();
    }};

    TRichiestaSeriali d(&e, dm);
    d.Codice = QString::number(id);
    // The window receives flags, not counts, in this order: some rows with a serial, some without,
    // serial on the current row, some rows without quantity, some rows with a carton, carton on
    // the current row.
    d.Valori[QStringLiteral("Righe")] = QVariant::fromValue(
        TRigheSeriali23{c.SerialiSi > 0, c.SerialiNo > 0, !campo(q, "SERIALE").isEmpty(), c.Qta0 > 0, c.CartoniSi > 0,
                        !campo(q, "SERIALECARTONE").isEmpty()});
    d.Persona = e.CampoLista(QStringLiteral("CODICECLIENTE"));
    // Giving up in the window ends here, before any write; the rows are still reloaded, but
    // nothing is locked again because nothing was let go.
    if (!ApriFinestra(FinestreDocumenti::CreaSeriali23(), d) || !d.Scelto) return;
    const TSceltaSeriali23 s = d.Valori[QStringLiteral("Scelta")].value<TSceltaSeriali23>();
    const AzioneSeriali23 azione = s.Azione;
    const bool genera = azione == AzioneSeriali23::Genera || azione == AzioneSeriali23::GeneraEStampa;

    TInfoElabForm avanzamento(&e);
    avanzamento.Label2->setText(QStringLiteral("Elaborazione in corso"));
    avanzamento.Label2->setAlignment(Qt::AlignCenter);
    // The work cannot be interrupted from the progress window, so its cancel button is hidden.
    avanzamento.ButtonAnnulla->hide();
    avanzamento.show();
    QStringList elenco;
    int prima = 0, ultima = 0;
    if (s.Generazione == GenerazioneSeriali23::SelRighe) {
        prima = s.RigaIniziale;
        ultima = s.RigaFinale;
    }
    std::unique_ptr<TBarcodeBexoni> generatore;
    if (genera) {
        try {
            // Lets go of the order's lock before the write scope is opened. An error is passed
            // over, and sbloccato is set in either case, so the closing object calls Riblocca.
            e.Transazione2.restart();
        } catch (const std::exception&) {
        }
        sbloccato = true;
        ambito = std::make_unique<TAmbitoScrittura>(ctx.IBDatabase1, ctx.IBTransaction1);
        // With all rows chosen, those without quantity are settled before the split: deleted, or
        // given quantity 1. For a single row or a range this step is skipped.
        if (s.Generazione == GenerazioneSeriali23::TutteLeRighe) {
            const bool ok = s.RigheNoQta == RigheNoQtaSeriali23::Elimina ? EliminaRigheSenzaQuantita(*ambito, ctx, id)
                                                                          : QuantitaUnoSenzaQuantita(*ambito, ctx, id);
            if (!ok) return;
        } else {
            // The current row keeps its place among the rows split before it.
            plat::Statement p(&ctx.IBDatabase1, &ctx.IBTransaction1);
            p.setSql(QStringLiteral("SELECT COALESCE(SUM(CAST(QUANTITAINCIFRE AS INTEGER) - 1), 0) FROM RIGHEORDF "
                                    "WHERE CODICEDOCUMENTO = :ID AND NRIGA < :R AND QUANTITAINCIFRE > 1"));
            p.setParam(QStringLiteral("ID"), id);
            p.setParam(QStringLiteral("R"), rigaCorrente);
            p.execQuery();
            // Must be read before the split, which sets the quantities to 1. With quantities 3 and
            // 1 on rows 1 and 2, a current row 3 becomes 3 + 2 = 5, the number EsplodiQuantita
            // gives it.
            if (!p.eof()) corrente += p.field(0).asInteger();
        }
        // The split covers the whole order even when serials are wanted for one row or a range. On
        // failure the return also undoes the rows deleted or changed just above.
        if (!EsplodiQuantita(*ambito, ctx, id)) return;
        // Exists only when serials are generated; the loop below uses it under the same condition.
        generatore = std::make_unique<TBarcodeBexoni>(&e, dm);
    }

    // The rows, after the split.
    std::vector<RigaEtichetta> righe;
    {
        // Reads in the transaction that did the split, so it sees the new rows although they are
        // not committed yet.
        plat::Statement r(&ctx.IBDatabase1, &ctx.IBTransaction1);
        ctx.IBTransaction1.startIfNeeded();
        r.setSql(QStringLiteral("SELECT NRIGA, CODICEARTICOLO, ESTENSIONECODICE, SERIALE, SERIALECARTONE, CODICECARTONE "
                                "FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND COALESCE(CODICEARTICOLO, '') <> ''") +
                 (s.Generazione == GenerazioneSeriali23::RigaCorrente ? QStringLiteral(" AND NRIGA = :R") : QString()) +
                 QStringLiteral(" ORDER BY NRIGA"));
        r.setParam(QStringLiteral("ID"), id);
        // Bound only when the text contains :R, and with the number after the split, not the one
        // the user started from.
        if (s.Generazione == GenerazioneSeriali23::RigaCorrente) r.setParam(QStringLiteral("R"), corrente);
        auto t = [&](int i) { return r.field(i).isNull() ? QString() : r.field(i).asString().trimmed(); };
        // All rows are read into memory first, so the serial updates in the loop below do not run
        // against a cursor still open on the same table.
        for (r.execQuery(); !r.eof(); r.next())
            righe.push_back({r.field(0).asInteger(), t(1), t(2), t(3), t(4), t(5)});
    }

    TStampaEticBarcode etichette(&e, &dm, &ctx.IBTransaction1);
    etichette.NumeroCopie = s.Copie;
    etichette.SuTermica = s.SuTermica;
    etichette.CopiaSuClipboard = s.CopiaSuClipboard;
    etichette.SettaStampante(s.Stampante);
    etichette.MostraAvanzamento = true;
    // The report type matters only away from the thermal printer, and the custom report's name
    // only for the custom type.
    if (!s.SuTermica) {
        etichette.TipoReport = int(s.TipoReport);
        if (s.TipoReport == ReportSeriali23::Personalizzato) etichette.ReportPersonalizzato = s.ReportPersonalizzato;
    }

    QString ultimoCartone;
    int fatte = 0;
    for (const RigaEtichetta& r : righe) {
        // Rows skipped by the range still advance the bar, so it ends at 100: three rows show 33,
        // 67 and 100. The division cannot meet zero, as the loop body needs at least one row.
        avanzamento.Avanza(int(std::lround(100.0 * ++fatte / double(righe.size()))));
        if (s.Generazione == GenerazioneSeriali23::SelRighe && (r.NRiga < prima || r.NRiga > ultima)) continue;
        if (genera) {
            QString seriale;
            try {
                seriale = generatore->CreaSeriale(r.Codice, r.Estensione, s.Produttore, s.DataCreazione);
            } catch (const std::exception& x) {
                avanzamento.hide();
                Errore(testoDi(x));
                // Leaves without the commit, so the serials given to earlier rows and the split
                // itself are undone together.
                return;
            }
            try {
                // The row number is enough to find the row, because the split has given each piece
                // a number of its own.
                ambito->Esegui(QStringLiteral("UPDATE RIGHEORDF SET SERIALE = :SERIALE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                               {{QStringLiteral("SERIALE"), seriale}, {QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), r.NRiga}});
            } catch (const std::exception& x) {
                avanzamento.hide();
                Errore(QStringLiteral("Impossibile assegnare il seriale \"") + seriale + QStringLiteral("\" alla riga ") +
                       QString::number(r.NRiga) + QStringLiteral(":") + kACapo + testoDi(x));
                return;
            }
            // Every new serial goes into the list that an export would use; labels are queued only
            // when printing was asked for as well, and for goods labels.
            elenco << seriale;
            if (azione == AzioneSeriali23::GeneraEStampa && s.TipoStampa == StampaSeriali23::Merce)
                etichette.AggiungiEtichettaSeriale(seriale);
            // The choices below work on serials already stored, which r still holds as they were
            // read, so a row just given a new one must not go on to them.
            continue;
        }
        switch (s.TipoStampa) {
        case StampaSeriali23::Merce:
            elenco << r.Seriale;
            etichette.AggiungiEtichettaSeriale(r.Seriale);
            break;
        case StampaSeriali23::Cartoni:
            // The whole list is searched, so a carton gets one label even when its rows are not
            // next to each other: C1, C2, C1 gives two labels.
            if (!r.SerialeCartone.isEmpty() && !elenco.contains(r.SerialeCartone)) {
                elenco << r.SerialeCartone;
                etichette.AggiungiEtichettaBarcode(r.SerialeCartone, r.CodiceCartone);
            }
            break;
        case StampaSeriali23::CartoniEMerce:
            if (!r.SerialeCartone.isEmpty()) {
                // Compares only with the carton before, so the carton's label precedes its goods
                // and comes again when the carton returns: C1, C1, C2, C1 gives C1, C2, C1. Rows
                // without a carton are left out here and belong to the loose goods below.
                if (r.SerialeCartone != ultimoCartone) {
                    etichette.AggiungiEtichettaBarcode(r.SerialeCartone, r.CodiceCartone);
                    ultimoCartone = r.SerialeCartone;
                }
                etichette.AggiungiEtichettaSeriale(r.Seriale);
            }
            break;
        case StampaSeriali23::MerceSfusa:
            if (r.SerialeCartone.isEmpty()) etichette.AggiungiEtichettaSeriale(r.Seriale);
            break;
        }
    }
    avanzamento.hide();
    // Serials, split and removed rows become permanent together.
    if (ambito) {
        try {
            // Comes before printing, so no label goes out with a serial that was not stored. From
            // here on a failed print or export no longer takes the serials back.
            ambito->Conferma();
        } catch (const std::exception& x) {
            Errore(QStringLiteral("Errore interno durante la generazione barcode:") + kACapo + testoDi(x));
            return;
        }
    }

    QString errore;
    bool ok = true;
    switch (azione) {
    case AzioneSeriali23::EditaReport: ok = etichette.EditaReport(errore); break;
    case AzioneSeriali23::GeneraEStampa:
    case AzioneSeriali23::Stampa:
        if (s.SuTermica) {
            // Thermal labels are sent as raw printer commands, so a printer that does not let them
            // through is refused before anything is sent.
            if (!StampantePassthrough(s.Stampante)) {
                Avviso(QStringLiteral("La stampante corrente non supporta i caratteri Escape"));
                return;
            }
            ok = etichette.Stampa(errore);
        } else {
            // Away from the thermal printer both printing choices open the preview instead of
            // printing directly.
            ok = etichette.Anteprima(errore);
        }
        break;
    case AzioneSeriali23::ExportFile: {
        TExportFileBarcode x(&e, dm);
        // The hook is optional and is tested first, because calling an empty std::function throws.
        if (SupportoEtichetteOrdF().PreparaExport) SupportoEtichetteOrdF().PreparaExport(x);
        try {
            if (x.Esporta(elenco)) Informazione(QStringLiteral("Export effettuato"));
        } catch (const std::exception& er) {
            Errore(testoDi(er));
        }
        break;
    }
    // Nothing is left to do: the commit above has already stored the serials.
    case AzioneSeriali23::Genera: break;
    }
    if (!ok) Avviso(errore);
}

} // namespace warf
