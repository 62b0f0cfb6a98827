/*
 * Proposes the unit price and the discounts of a supplier document's row from three sources: the
 * price list, the past stock movements and the article's own data. Priorita tries the sources in
 * the configured order through Fonte and stops at the first that answers. The sources get
 * supplier, code and extension through callbacks, where an unset one reads as empty, and write
 * through scrivi, which decides field by field whether the present value may be replaced.
 * Statements are kept by istruzione for reuse, so each use has to close its own before the same
 * text runs again.
 */
#include "documents/core/rows/PrezziFornitore.h"

#include <QDate>
#include <array>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kPrezzo = QStringLiteral("PREZZOUNITARIO");
const QString kSconti[3] = {QStringLiteral("SCONTO"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3")};

double numeroDi(const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }

} // namespace

TPrezziFornitore::TPrezziFornitore(TRigheDocumento& righe, TDataModuleLert& modulo) : righe_(righe), dm_(modulo) {}

// Defined here, where plat::Statement is a complete type, as destroying the kept statements
// requires.
TPrezziFornitore::~TPrezziFornitore() = default;

plat::Statement& TPrezziFornitore::istruzione(plat::Database& db, plat::Transaction& tr, const QString& sql)
{
    // The key is database and text together, so variants of a query, with or without an extension
    // for example, each have a statement of their own.
    const QString chiave = db.databaseName + QLatin1Char('\n') + sql;
    std::unique_ptr<plat::Statement>& st = istruzioni_[chiave];
    if (!st) st = std::make_unique<plat::Statement>(&db, &tr);
    // Set at each call, since a kept statement may have been made for another transaction.
    st->setTransaction(&tr);
    return *st;
}

bool TPrezziFornitore::Sovrascrivibile(double valore, bool estensioneModificabile)
{
    // A value that rounds to 0 counts as not filled in: 0.49 may be replaced, while 0.5 rounds to
    // 1 and stays unless `estensioneModificabile` is true.
    return std::lround(valore) == 0 || estensioneModificabile;
}

void TPrezziFornitore::LeggiPriorita(const QString testi[3], int priorita[3])
{
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = testi[i].trimmed().toInt(&ok);
        // A text that is not a whole number falls back to its own position: "2", "" and "x" become
        // 2, 1 and 2. A number out of range, such as 7, is kept here and skipped by Priorita.
        priorita[i] = ok ? v : i;
    }
}

// Two decimals when there is no warehouse module to ask.
int TPrezziFornitore::decimali() const { return dm_.ModuloMagazzino ? dm_.ModuloMagazzino->Decimali : 2; }

double TPrezziFornitore::valore(const QString& colonna) const
{
    const plat::Field* f = righe_.TableTesto.findField(colonna);
    // Missing, null and unreadable fields count as 0, which Sovrascrivibile treats as free to
    // fill.
    if (!f || f->isNull()) return 0;
    double v = 0;
    return plat::strToFloat(f->asString(), v) ? v : 0;
}

// Puts a value into the current row, which is left in edit state: posting is up to the caller. A
// column the table does not have is skipped without error. `sempre` bypasses the check on the
// present value.
void TPrezziFornitore::scrivi(const QString& colonna, double v, bool sempre)
{
    plat::MemTable& t = righe_.TableTesto;
    if (!t.findField(colonna)) return;
    // Judged for one field at a time, so a price already typed can stay while an empty discount
    // beside it is filled.
    if (!sempre && !Sovrascrivibile(valore(colonna), EstensioneModificabile && EstensioneModificabile())) return;
    if (!t.isEditing()) t.edit();
    t.fieldByName(colonna).setValue(v);
}

plat::Transaction& TPrezziFornitore::listino()
{
    // The price-list archive's read-only transaction sees what is committed
    // at each statement: nothing to restart before a look-up.
    return dm_.Contesto()->IBDatabase2.readTransaction();
}

// Looks up the supplier's own code for the row's article and hands it to
// MostraCodiceFornitoreArticolo. With no supplier, no code or no connection to the price list, or
// when nothing is found, it ends silently and the callback is not called.
void TPrezziFornitore::DecodificaCodArtForn()
{
    const QString fornitore = Fornitore ? Fornitore() : QString();
    const QString codice = Codice ? Codice() : QString();
    if (fornitore.isEmpty() || codice.isEmpty() || !dm_.Contesto()->IBDatabase2.connected()) return;
    const QString estensione = Estensione ? Estensione() : QString();
    plat::Transaction& trl = listino();
    ParametriSql par{{QStringLiteral("FORNITORE"), fornitore},
                     {QStringLiteral("CODICE"), codice},
                     {QStringLiteral("OGGI"), QDate::currentDate()}};
    QString sql = QStringLiteral("SELECT CODICEART2 FROM LISTINO WHERE CODICEFORN = :FORNITORE AND CODICE = :CODICE AND ");
    // A comparison with a null extension is never true in SQL, so the empty case needs a text of
    // its own, and ESTENSIONE is bound only when the text names it.
    if (estensione.isEmpty()) {
        sql += QStringLiteral("ESTENSIONE IS NULL");
    } else {
        sql += QStringLiteral("ESTENSIONE = :ESTENSIONE");
        par.push_back({QStringLiteral("ESTENSIONE"), estensione});
    }
    // The first day of validity is included and the last is not: a line whose DATAFINEVALIDITA is
    // today no longer matches. A null date sets no limit on its side.
    sql += QStringLiteral(" AND (DATAINIZIOVALIDITA <= :OGGI OR DATAINIZIOVALIDITA IS NULL) "
                          "AND (DATAFINEVALIDITA > :OGGI OR DATAFINEVALIDITA IS NULL) ORDER BY ID + 0");
    plat::Statement& st = istruzione(dm_.Contesto()->IBDatabase2, trl, sql);
    ImpostaIstruzione(st, sql, par);
    st.execQuery();
    if (st.eof()) {
        st.close();
        return;
    }
    // Copied before moving on, because the next step only serves to learn whether a second line
    // exists.
    const QString primo = st.field(0).asString();
    st.next();
    const bool altri = !st.eof();
    // Closed before the message, so that no cursor stays open while the dialog waits for the user.
    st.close();
    if (altri)
        plat::messageDlg(QStringLiteral("Presente più di un articolo in listino, preso il primo"), plat::MsgType::Warning,
                         plat::mbOK, 0);
    if (MostraCodiceFornitoreArticolo) MostraCodiceFornitoreArticolo(primo);
}

// Prices the row from the first matching line of the supplier's price list. True means that the
// list gave an answer, even if scrivi then kept the values already in the row.
bool TPrezziFornitore::DaListino()
{
    if (!dm_.Contesto()->IBDatabase2.connected()) return false;
    const QString valuta = ValutaDocumento ? ValutaDocumento().trimmed() : QString();
    plat::Transaction& trl = listino();
    // The two currency columns are selected only for a document with a currency; fields 5 and 6
    // below exist only then. COALESCE lets an empty code or extension match both null and empty
    // ones in the list.
    const QString sql = QStringLiteral("SELECT PRACQNETTO, PRLISTINO, SCONTO1, SCONTO2, SCONTO3") +
                        (valuta.isEmpty() ? QString() : QStringLiteral(", PREZZOINVALUTA, CODICEVALUTA")) +
                        QStringLiteral(" FROM LISTINO "
                                       "WHERE CODICEFORN = :FORNITORE AND CODICE = :CODICE "
                                       "AND COALESCE(CODICEART2, '') = :CODICE2 AND COALESCE(ESTENSIONE, '') = :ESTENSIONE "
                                       "ORDER BY ID + 0");
    plat::Statement& st = istruzione(dm_.Contesto()->IBDatabase2, trl, sql);
    ImpostaIstruzione(st, sql,
                      {{QStringLiteral("FORNITORE"), Fornitore ? Fornitore() : QString()},
                       {QStringLiteral("CODICE"), Codice ? Codice() : QString()},
                       {QStringLiteral("CODICE2"), CodiceFornitoreArticolo ? CodiceFornitoreArticolo() : QString()},
                       {QStringLiteral("ESTENSIONE"), Estensione ? Estensione() : QString()}});
    st.execQuery();
    if (st.eof()) {
        st.close();
        return false;
    }
    const double netto = numeroDi(st.field(0)), lordo = numeroDi(st.field(1));
    const double sconti[3] = {numeroDi(st.field(2)), numeroDi(st.field(3)), numeroDi(st.field(4))};
    const double inValuta = valuta.isEmpty() ? 0.0 : numeroDi(st.field(5));
    const QString valutaRiga = valuta.isEmpty() ? QString() : st.field(6).asString().trimmed();
    st.close();
    // With a currency only the price in that currency is proposed, and the discounts of the row
    // are not touched.
    if (!valuta.isEmpty()) {
        if (valutaRiga != valuta) {
            plat::messageDlg(QStringLiteral("Attenzione: l'articolo selezionato ha una valuta diversa da quella "
                                            "dell'ordine. Impossibile continuare"),
                             plat::MsgType::Warning, plat::mbOK, 0);
            return false;
        }
        scrivi(kPrezzo, inValuta);
        return true;
    }
    // The list price goes with its three discounts. The net price serves only when the list price
    // is 0; it is written alone and over whatever price the row has.
    if (lordo != 0) {
        scrivi(kPrezzo, lordo);
        for (int i = 0; i < 3; ++i) scrivi(kSconti[i], sconti[i]);
        return true;
    }
    if (netto != 0) {
        scrivi(kPrezzo, netto, true);
        return true;
    }
    return false;
}

// Takes the price of the latest movement of this article from this supplier, by date and then by
// ID. Only prices above 0 count, and only causes whose PERSONA is 'F'.
bool TPrezziFornitore::DaMovMag()
{
    TTabXForm* ctx = dm_.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    const QString estensione = Estensione ? Estensione() : QString();
    ParametriSql par{{QStringLiteral("FORNITORE"), Fornitore ? Fornitore() : QString()},
                     {QStringLiteral("CODICE"), Codice ? Codice() : QString()}};
    QString sql = QStringLiteral("SELECT FIRST 1 M.PREZZO FROM MOVMAG M WHERE M.CODICEFORNITORE = :FORNITORE "
                                 "AND M.CODICEARTICOLO = :CODICE AND ");
    if (estensione.isEmpty()) {
        sql += QStringLiteral("M.ESTENSIONECODICEART IS NULL");
    } else {
        sql += QStringLiteral("M.ESTENSIONECODICEART = :ESTENSIONE");
        par.push_back({QStringLiteral("ESTENSIONE"), estensione});
    }
    sql += QStringLiteral(" AND M.PREZZO > 0 AND M.CAUSALE IN (SELECT C.CODICE FROM CAUMAG1 C WHERE C.PERSONA = 'F')");
    bool giorniOk = false;
    const QString validita = QStringLiteral("AggancioOrdFValiditaData");
    const int giorni = righe_.LetturaDelDocumento(validita, [&] { return dm_.ValoreTabX(validita, false); })
                           .trimmed()
                           .toInt(&giorniOk);
    // A setting of 30 accepts movements of the last 30 days. 0 restricts them to those dated from
    // today on, or sets no limit when ValiditaSoloPositiva is true; a setting that is not a number
    // sets no limit either.
    if (giorniOk && (giorni > 0 || !ValiditaSoloPositiva)) {
        sql += QStringLiteral(" AND M.DATA >= :DAL");
        par.push_back({QStringLiteral("DAL"), QDate::currentDate().addDays(-giorni)});
    }
    sql += QStringLiteral(" ORDER BY M.DATA DESC, M.ID DESC");
    plat::Statement& st = istruzione(ctx->IBDatabase1, ctx->IBTransaction1, sql);
    ImpostaIstruzione(st, sql, par);
    st.execQuery();
    if (st.eof()) return false;
    const double prezzo = numeroDi(st.field(0));
    st.close();
    scrivi(kPrezzo, prezzo);
    return true;
}

// Fills `v` with the price in v[0] and the three discounts in v[1] to v[3], as computed by the
// stored procedure for the supplier's price band.
void TPrezziFornitore::PrezzoFascia(double v[4])
{
    TTabXForm* ctx = dm_.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    const QString sqlFascia = QStringLiteral("SELECT TIPOPREZZO FROM FORNITO WHERE CODICE = :CODICE");
    plat::Statement& sf = istruzione(ctx->IBDatabase1, ctx->IBTransaction1, sqlFascia);
    ImpostaIstruzione(sf, sqlFascia, {{QStringLiteral("CODICE"), Fornitore ? Fornitore() : QString()}});
    sf.execQuery();
    QString fascia = sf.eof() ? QString() : sf.field(0).asString().trimmed();
    sf.close();
    // A supplier not found, or one without a band, is priced on band "0".
    if (fascia.isEmpty()) fascia = QStringLiteral("0");
    const QString estensione = Estensione ? Estensione() : QString();
    double q = 1;
    // Set to 1 again, so that a failed conversion cannot leave another value in q.
    if (!Quantita || !plat::strToFloat(Quantita(), q)) q = 1;
    const QString sqlPrezzo = QStringLiteral("EXECUTE PROCEDURE TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, "
                                             ":QUANTITA, :DATA)");
    plat::Statement& st = istruzione(ctx->IBDatabase1, ctx->IBTransaction1, sqlPrezzo);
    plat::setReadOnly(st);   // a price procedure only computes
    ImpostaIstruzione(st, sqlPrezzo,
                      {{QStringLiteral("FASCIA"), fascia},
                       {QStringLiteral("ARTICOLO"), Codice ? Codice() : QString()},
                       {QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QStringLiteral("0") : estensione},
                       {QStringLiteral("QUANTITA"), QString::number(q, 'g', 15)},
                       {QStringLiteral("DATA"), QDate::currentDate()}});
    st.execQuery();
    // Zeroed first, so that the caller gets 0 in all four places when the procedure returns no
    // row.
    for (int i = 0; i < 4; ++i) v[i] = 0;
    if (!st.eof())
        for (int i = 0; i < 4; ++i)
            v[i] = numeroDi(st.fieldByName(QString::fromLatin1(
                std::array<const char*, 4>{"PREZZONETTO", "SCONTOUNO", "SCONTODUE", "SCONTOTRE"}[i])));
    st.close();
    // Discounts are rounded to the same number of decimals as the price.
    for (int i = 0; i < 4; ++i) v[i] = Arrotonda(decimali(), v[i]);
}

// Prices the row from the supplier's price band when that setting is "1", else from the figures in
// `a`. It returns true on every path, so sources placed after it in the priority are not reached.
bool TPrezziFornitore::DaAnaMag(const TArticolo& a)
{
    TTabXForm* ctx = dm_.Contesto();
    const QString fasce = QStringLiteral("DocAbilitaFasceFornito");
    if (righe_.LetturaDelDocumento(fasce, [&] { return ctx->ValoreTabX(fasce, false); }) == QLatin1String("1")) {
        double v[4];
        PrezzoFascia(v);
        scrivi(kPrezzo, v[0]);
        for (int i = 0; i < 3; ++i) scrivi(kSconti[i], v[i + 1]);
        return true;
    }
    // Below this threshold the list price counts as absent, and the net purchase price is proposed
    // without discounts.
    if (a.PrezzoListinoFornitore < 1e-7) {
        scrivi(kPrezzo, a.PrezzoAcquistoNetto);
    } else {
        scrivi(kPrezzo, a.PrezzoListinoFornitore);
        scrivi(kSconti[0], a.Sconto1);
        scrivi(kSconti[1], a.Sconto2);
        scrivi(kSconti[2], a.Sconto3);
    }
    return true;
}

bool TPrezziFornitore::Fonte(TFontePrezzoFornitore fonte, const TArticolo& a)
{
    switch (fonte) {
    case TFontePrezzoFornitore::Listino: return DaListino();
    case TFontePrezzoFornitore::MovMag: return DaMovMag();
    case TFontePrezzoFornitore::AnaMag: return DaAnaMag(a);
    }
    // Reached only by a value outside the three sources.
    return false;
}

bool TPrezziFornitore::Priorita(const int priorita[3], const TArticolo& a)
{
    for (int i = 0; i < 3; ++i) {
        const int p = priorita[i];
        // Numbers other than 0 to 2 name no source and are passed over, so a place in the order
        // can be left unused.
        if (p < 0 || p > 2) continue;
        if (Fonte(static_cast<TFontePrezzoFornitore>(p), a)) return true;
    }
    return false;
}

double TPrezziFornitore::ScontoTotale(double s1, double s2, double s3)
{
    // The first two discounts are composed, then that result with the third.
    return double(ScontoComposto(ScontoComposto(s1, s2), s3));
}

bool TPrezziFornitore::NettoDaListino(const QString& impostazione, const QString& fornitore, const QString& fornitoreRiga,
                                      double netto)
{
    const QString f = fornitore.trimmed(), r = fornitoreRiga.trimmed();
    // The emptiness tests are needed because any text contains the empty string. A net price of
    // 0.0009 or less counts as none, while 0.001 passes.
    return !f.isEmpty() && !r.isEmpty() && impostazione.contains(f) && impostazione.contains(r) && netto > 0.0009;
}

} // namespace warf
