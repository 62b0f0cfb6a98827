/*
 * Writes a received electronic invoice into the purchase tables: one FATTURECAR header, its
 * RIGHEFATTURECAR rows and, when the settings and the supplier's payment call for them, the
 * instalments. ImportFTE drives the sequence: it checks the document, repeats the duplicate count
 * under a hold on the supplier, inserts header and rows, has the data module compute the totals,
 * then lets cifreDelFile put the file's own figures over them. The order matters, because the
 * totals are computed from stored rows and the correction reads the computed header. Database
 * writes share one TAmbitoScrittura, confirmed at the end; instalments go either to SCADFOR or
 * through TAccodamentoScadForLegacy. The remaining public functions derive discounts, compare
 * figures and shorten numbers without touching the database, except for the duplicate count.
 */
#include "einvoicing/ricevute/ImportFTE.h"

#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/model/CodiciFTE.h"
#include "einvoicing/ricevute/ScadForLegacy.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Semafori.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace warf {

namespace {

constexpr double kQuasiZero = 0.0000009;
// Discounts use a coarser limit than amounts: 0.005 percent is stored as NULL, 0.01 is kept.
constexpr double kScontoQuasiZero = 0.009;

QVariant testoONull(const QString& t)
{
    return t.isEmpty() ? QVariant() : QVariant(ApiceAcuto(t));
}

// The sign is ignored in the test, so a negative discount, which stands for a surcharge, is kept:
// -5 stays -5, while 0.0000001 becomes NULL.
QVariant numeroONull(double v, double soglia = kQuasiZero)
{
    return std::fabs(v) < soglia ? QVariant() : QVariant(v);
}

// Only -1 means that no VAT code was assigned; 0 is stored as a code.
QVariant codiceIvaONull(int codice)
{
    return codice == -1 ? QVariant() : QVariant(codice);
}

// The stamp-duty amount of the settings: decimal comma, 0 when missing or
// not a number.
double valoreBolli(const QString& testo)
{
    QString t = testo.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // With 0 the stamp-duty row is not recognised in ImportFTE, which asks for a value above 0.
    // "2,00" gives 2; "1.234,56" turns into "1.234.56", fails to convert and gives 0.
    return ok ? v : 0;
}

// Stored in the NOTE column of the header when the document carries AnomaliaPagamento, so the
// mismatch stays visible on the saved invoice.
const QString kAnomalia = QStringLiteral(
    "ANOMALIA SCADENZE: ACQUISIZIONE CON DISCREPANZA TIPO PAGAMENTO TRA FATTURA ELETTRONICA E PAGAMENTO IN "
    "ANAGRAFICA FORNITORE");
// Shared by the SCADFOR branch and the legacy branch of ImportFTE. In both, the invoice is still
// imported after this message.
const QString kScadenzeEsistenti = QStringLiteral(
    "ATTENZIONE ANOMALIA. ESISTONO SCADENZE GIA´ ABBINATE ALLA FATTURA NON CREATE ADESSO\r"
    "CONTROLLARE E GESTIRE MANUALMENTE");

void segnalazione(const QString& testo)
{
    TErroreSireloForm f;
    f.setCaption(QStringLiteral("Segnalazione"));
    f.LabelAvviso->setText(testo);
    f.showModal();
}

// Column list of the row insert. The names must match those bound by parametriRiga: a column added
// here needs its parameter there and, if its value varies, a member in Riga.
const QStringList kColonneRiga{QStringLiteral("CODICEFATTURA"), QStringLiteral("NRIGA"),
                               QStringLiteral("CODICEARTICOLO"), QStringLiteral("DESCRIZIONE"),
                               QStringLiteral("UDM"), QStringLiteral("QUANTITA"),
                               QStringLiteral("PREZZOUNITARIO"), QStringLiteral("SCONTO"),
                               QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3"),
                               QStringLiteral("IMPORTO"), QStringLiteral("CODIVA"),
                               QStringLiteral("CONTO")};

// Members left unset are null QVariants and reach the database as NULL. The continuation rows of a
// long description rely on this, as they fill in descrizione alone.
struct Riga {
    QVariant codice, descrizione, udm, quantita, prezzo, sconto1, sconto2, sconto3, importo, codIva, conto;
};

ParametriSql parametriRiga(qint64 id, int nriga, const Riga& r)
{
    return {{QStringLiteral("CODICEFATTURA"), id}, {QStringLiteral("NRIGA"), nriga},
            {QStringLiteral("CODICEARTICOLO"), r.codice}, {QStringLiteral("DESCRIZIONE"), r.descrizione},
            {QStringLiteral("UDM"), r.udm}, {QStringLiteral("QUANTITA"), r.quantita},
            {QStringLiteral("PREZZOUNITARIO"), r.prezzo}, {QStringLiteral("SCONTO"), r.sconto1},
            {QStringLiteral("SCONTO2"), r.sconto2}, {QStringLiteral("SCONTO3"), r.sconto3},
            {QStringLiteral("IMPORTO"), r.importo}, {QStringLiteral("CODIVA"), r.codIva},
            {QStringLiteral("CONTO"), r.conto}};
}

// The handlers in ImportFTE catch std::exception, so the concrete type is recovered here to get at
// its own message. The first match wins; what() serves the exceptions of other types.
QString testoErroreDb(const std::exception& e)
{
    if (const auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (const auto* x = dynamic_cast<const ErroreDocumento*>(&e)) return x->text();
    return QString::fromUtf8(e.what());
}

// A VAT summary row's key: its rate and nature.
QString chiaveIva(double aliquota, TFTE_Natura natura)
{
    // Rounding to two decimals lets 22 and 22.0000001 share the key part "22.00", so small
    // floating-point differences do not separate a row from its summary. The nature is needed
    // because rows at rate 0 can differ only by it.
    return QString::number(Arrotonda(2, aliquota), 'f', 2) + QLatin1Char('|') + TestoNatura(natura);
}

// After the totals of the rows: the VAT slots of the header take the file's
// summary (each slot the summary rows of its code's rate and nature), the
// totals follow, TOTALEDOCUMENTO is the file's total and the amount to pay
// keeps the deductions the totals made. Slots are left as computed when a
// summary row has no code among the lines, a slot's code no summary row, or
// a rate and nature went to two codes.
void cifreDelFile(TTabXForm* ctx, TAmbitoScrittura& ambito, qint64 id, const TFTE_Documento& doc)
{
    QHash<QString, qint64> codicePerChiave;
    bool ambiguo = false;
    // Records which VAT code a rate and nature were given. Rows without a code are passed over. If
    // two rows at 22% with the same nature carry codes 5 and 7, the summary for 22% cannot be
    // divided between them, so ambiguo is set and the slots stay as computed.
    auto lega = [&](double aliquota, TFTE_Natura natura, qint64 codice) {
        if (codice < 0) return;
        const QString k = chiaveIva(aliquota, natura);
        const auto it = codicePerChiave.constFind(k);
        if (it == codicePerChiave.constEnd()) codicePerChiave.insert(k, codice);
        else if (*it != codice) ambiguo = true;
    };
    for (const TFTE_Riga& l : doc.Righe()) lega(l.AliquotaIVA, l.Natura, l.CodiceIVA);
    // The pension fund contribution becomes an invoice row of its own in ImportFTE, under the same
    // 0.009 limit, so its rate must be linked as well or its summary row would find no code.
    if (doc.ImportoContributoCassa > 0.009) lega(doc.AliquotaIVACassa, doc.NaturaCassa, doc.CodiceIVACassa);
    QHash<qint64, std::pair<double, double>> perCodice;
    bool completo = !ambiguo;
    for (const TFTE_RiepilogoIVA& r : doc.RiepiloghiIVA()) {
        const auto it = codicePerChiave.constFind(chiaveIva(r.AliquotaIVA, r.Natura));
        if (it == codicePerChiave.constEnd()) {
            completo = false;
            break;
        }
        // Amounts are added because different rates or natures, or repeated summary rows, may lead
        // to the same code: 100 + 22 and 50 + 11 give that code 150 taxable and 33 tax.
        perCodice[*it].first += r.ImponibileImporto;
        perCodice[*it].second += r.Imposta;
    }

    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT * FROM FATTURECAR WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    q.open();
    // Without a header row there is nothing to correct, and no update is issued.
    if (q.eof()) return;
    auto valore = [&](const QString& c) {
        const plat::Field& f = q.fieldByName(c);
        return f.isNull() ? 0.0 : f.asFloat();
    };
    // Must be read before the update replaces both columns. With a computed total of 122 and 102
    // to pay, the deductions are 20; if the file's total is 122.01, the amount to pay becomes
    // 102.01.
    const double deduzioni = valore(QStringLiteral("TOTALEDOCUMENTO")) - valore(QStringLiteral("TOTNETTODAPAGARE"));
    // Every slot's code must have its summary rows too.
    ParametriSql valori, slot;
    double imponibile = 0, imposta = 0;
    // The header has five numbered slots, CODIVA1 to CODIVA5. An empty one is skipped rather than
    // ending the loop, so a gap between used slots does no harm.
    for (int k = 1; k <= 5 && completo; ++k) {
        const QString n = QString::number(k);
        const plat::Field& codice = q.fieldByName(QStringLiteral("CODIVA") + n);
        if (codice.isNull()) continue;
        const auto it = perCodice.constFind(codice.asInt64());
        if (it == perCodice.constEnd()) {
            completo = false;
            break;
        }
        imponibile += it->first;
        slot.emplace_back(QStringLiteral("IMPONIBILE") + n, Arrotonda(2, it->first));
        // A slot without a percentage keeps its IMPOSTA column untouched and adds nothing to
        // TOTALEIVA, while its taxable amount still counts.
        if (!q.fieldByName(QStringLiteral("PERCIVA") + n).isNull()) {
            imposta += it->second;
            slot.emplace_back(QStringLiteral("IMPOSTA") + n, Arrotonda(2, it->second));
        }
    }
    q.close();
    // All or nothing: the slots are gathered in a separate list, so those filled before a mismatch
    // was found are dropped. Writing part of them would leave the header with a mix of computed
    // and file figures.
    if (completo) {
        valori = slot;
        valori.emplace_back(QStringLiteral("TOTALEIMPONIBILE"), Arrotonda(2, imponibile));
        valori.emplace_back(QStringLiteral("TOTALEIVA"), Arrotonda(2, imposta));
    }
    // The two totals are written even when the slots are not. CifreImportazione supplies a total
    // for files that omit it.
    const double totale = CifreImportazione(doc).Totale;
    valori.emplace_back(QStringLiteral("TOTALEDOCUMENTO"), Arrotonda(2, totale));
    valori.emplace_back(QStringLiteral("TOTNETTODAPAGARE"), Arrotonda(2, totale - deduzioni));
    QStringList colonne;
    // The column names are taken before ID is appended to the values, so ID serves in the WHERE
    // clause and is not itself updated.
    for (const auto& v : valori) colonne << v.first;
    valori.emplace_back(QStringLiteral("ID"), id);
    ambito.Esegui(TestoAggiornamento(QStringLiteral("FATTURECAR"), colonne, {QStringLiteral("ID")}), valori);
}

// Signed sum of the row totals, without the pension fund contribution; callers that need the
// contribution add it themselves.
double merceRighe(const TFTE_Documento& d)
{
    double merce = 0;
    for (const TFTE_Riga& l : d.Righe()) merce += l.PrezzoTotale;
    return merce;
}

// One cent of tolerance, plus a sliver for binary rounding: 100.00 agrees with 100.01 but not with
// 100.02.
bool vicini(double a, double b) { return std::fabs(a - b) <= 0.0100001; }

} // namespace

// Squeezes any number of document discounts into the two percentages the header can hold. The
// first goes to PercSconto; Sconto2 expresses the combined effect of the others on what the first
// leaves. A document without discounts gets the default result.
TScontiTestataFTE ScontiTestataImportati(const TFTE_Documento& d)
{
    TScontiTestataFTE r;
    if (d.ScontiDocumento.isEmpty()) return r;
    const double merce = merceRighe(d);
    auto percentuale = [&](const TFTE_ScontoDocumento& s, double base) {
        // A percentage given in the file has precedence over one worked out from the amount.
        // Otherwise 50 on a base of 1000 gives 5. A base close to zero would make the division
        // meaningless, so the stated percentage is used then, even if it is 0.
        double p = std::fabs(s.Percentuale) > 0.009 || std::fabs(base) < 0.005 ? std::fabs(s.Percentuale)
                                                                                 : std::fabs(s.Importo) * 100 / base;
        return s.Maggiorazione ? -p : p;
    };
    const TFTE_ScontoDocumento& primo = d.ScontiDocumento.first();
    r.PercSconto = Arrotonda(4, percentuale(primo, merce));
    if (d.ScontiDocumento.size() == 1) return r;
    // Both values are divisors below: goods worth nothing, or a first discount of 100%, take the
    // other path.
    if (std::fabs(merce) >= 0.005 && std::fabs(100 - r.PercSconto) > 0.0001) {
        // What the first leaves, taken to what all of them leave.
        const double netto = (merce + d.ScontoMaggiorazione) / merce * 100;
        r.Sconto2 = Arrotonda(4, (1 - netto / (100 - r.PercSconto)) * 100);
        return r;
    }
    // Fallback without amounts: the remaining percentages are chained, each acting on what the
    // previous ones left. 10 and then 5 give 10 + 5 * 90 / 100 = 14.5, not 15.
    double resto = 0;
    for (qsizetype i = 1; i < d.ScontiDocumento.size(); ++i) {
        const double p = percentuale(d.ScontiDocumento[i], 0);
        resto = resto + p * (100 - resto) / 100;
    }
    r.Sconto2 = Arrotonda(4, resto);
    return r;
}

// Gathers the figures to compare and sets Concordano when the rows agree with the taxable amounts
// and the summary agrees with the total. When the total is taken from the summary, the second test
// holds by construction, so only the rows can disagree.
TCifreFTE CifreImportazione(const TFTE_Documento& d)
{
    TCifreFTE c;
    c.Righe = merceRighe(d) + (d.ImportoContributoCassa > 0.009 ? d.ImportoContributoCassa : 0);
    double imponibile = 0;
    for (const TFTE_RiepilogoIVA& r : d.RiepiloghiIVA()) {
        imponibile += r.ImponibileImporto;
        c.Riepilogo += r.ImponibileImporto + r.Imposta;
    }
    c.Adeguamenti = d.ScontoMaggiorazione;
    // A file without its total (the element is optional) has the summary's.
    c.Totale = std::fabs(d.ImportoTotaleDocumento) > 0.009 ? d.ImportoTotaleDocumento
                                                            : c.Riepilogo + c.Adeguamenti + d.Arrotondamento;
    // Writers differ in what their total holds besides the summary and the
    // rounding: the document adjustments, the stamp duty charged to the
    // buyer, the withholdings taken off. Any of these ways agrees.
    const bool base = vicini(c.Righe, imponibile) || vicini(c.Righe + c.Adeguamenti, imponibile);
    bool totale = false;
    // The three bits of modo switch the three optional parts on and off, giving eight
    // combinations. A summary of 1220 with a withholding of 200 and a total of 1020 agrees at modo
    // 4, where only the withholding is subtracted.
    for (int modo = 0; modo < 8 && !totale; ++modo)
        totale = vicini(c.Riepilogo + d.Arrotondamento + ((modo & 1) ? c.Adeguamenti : 0) +
                            ((modo & 2) ? d.ImportoBollo : 0) - ((modo & 4) ? d.ImportoRitenuta : 0),
                        c.Totale);
    c.Concordano = base && totale;
    return c;
}

// Builds the text only. ImportFTE does not look at Concordano, so putting this question to the
// user is left to the caller.
QString DomandaCifreDiscordanti(const TCifreFTE& c)
{
    auto euro = [](double v) { return FormattaImporto(v); };
    QString t = QStringLiteral("Le cifre della fattura non concordano:\r") +
                QStringLiteral("imponibile delle righe: ") + euro(c.Righe) + QLatin1Char('\r') +
                QStringLiteral("totale del riepilogo IVA: ") + euro(c.Riepilogo) + QLatin1Char('\r') +
                QStringLiteral("totale documento: ") + euro(c.Totale) + QLatin1Char('\r');
    if (std::fabs(c.Adeguamenti) > 0.009)
        t += QStringLiteral("sconti e maggiorazioni del documento: ") + euro(c.Adeguamenti) + QLatin1Char('\r');
    return t + QStringLiteral("Acquisire comunque la fattura con il totale documento del file?");
}

// Keeps the end of the number, where the progressive digits usually are: with the limit of 12,
// "FATT-2024-000123" becomes "-2024-000123". The limit depends on the instalment mode, since the
// same number is also used for the instalments.
QString NumeroDocumentoImportato(const QString& numero, const QString& modoContabScad)
{
    const int massimo = modoContabScad == QLatin1String("1") ? 20 : 12;
    return numero.size() > massimo ? numero.right(massimo) : numero;
}

// The number must arrive as it is stored, already shortened and passed through ApiceAcuto: line
// and supplier are converted here, the number is not.
qint64 DocumentiAcquisiti(plat::Database& db, const QString& linea, const QString& fornitore, const QDate& data,
                          const QString& numero)
{
    qint64 n = 0;
    LeggiRiga(db,
              QStringLiteral("SELECT COUNT(*) AS N FROM FATTURECAR WHERE LINEA = :L AND CODICEFORNITORE = :F AND "
                             "DATADOCUMENTO = :D AND NDOCUMENTO = :N"),
              {{QStringLiteral("L"), ApiceAcuto(linea)}, {QStringLiteral("F"), ApiceAcuto(fornitore)},
               {QStringLiteral("D"), data.isValid() ? QVariant(data) : QVariant()}, {QStringLiteral("N"), numero}},
              [&](const plat::Statement& s) { n = s.fieldByName(QStringLiteral("N")).asInt64(); });
    return n;
}

// Returns the new invoice's ID, or -1 when the import stops without an exception: line setting or
// supplier missing, duplicate, supplier held by another user, totals or instalments failed. An
// unreadable format, an overlong number and failures on the header, supplier or rows throw
// ErroreDocumento. acquisitiVisti is the count the caller saw earlier; a negative value skips the
// duplicate check.
int ImportFTE(TDataModuleLert& dm, const TFTE_Documento& doc, const QString& fornitore, const QString& tipoDoc,
              qint64 acquisitiVisti)
{
    const QString nonLetto = doc.FormatoNonLetto();
    if (!nonLetto.isEmpty()) throw ErroreDocumento(nonLetto);
    // A number longer than the schema's is not cut into another invoice's.
    if (doc.Numero.size() > TFTE_Documento::LunghezzaNumeroFTE)
        throw ErroreDocumento(QStringLiteral("Il numero del documento \"%1\" supera i %2 caratteri: la fattura non può "
                                             "essere acquisita")
                                  .arg(doc.Numero)
                                  .arg(TFTE_Documento::LunghezzaNumeroFTE));
    TTabXForm* ctx = dm.Contesto();
    plat::Database& db = ctx->IBDatabase1;

    const QString linea = dm.ValoreTabX(QStringLiteral("FTE_LineaImport"), false);
    if (linea.isEmpty() || fornitore.isEmpty()) return -1;

    const bool conCassa = doc.ImportoContributoCassa > 0.009;
    QString codArtCassa, descrizioneCassa;
    if (conCassa) {
        codArtCassa = dm.ValoreTabX(QStringLiteral("FTE_CodArtCassaPrev"), false);
        if (!codArtCassa.isEmpty())
            LeggiRiga(db, QStringLiteral("SELECT FIRST 1 DESCRIZIONE1 FROM ANAMAG WHERE CODICE = :C"),
                      {{QStringLiteral("C"), codArtCassa}},
                      [&](const plat::Statement& s) { descrizioneCassa = TestoCampo(s, "DESCRIZIONE1"); });
    }

    // The supplier's payment and the credit-note mark of the chosen type.
    std::optional<qint64> pagamento;
    LeggiRiga(db, QStringLiteral("SELECT CODICEPAGAMENTO FROM FORNITO WHERE CODICE = :C"),
              {{QStringLiteral("C"), fornitore}}, [&](const plat::Statement& s) {
                  const plat::Value v = s.fieldByName(QStringLiteral("CODICEPAGAMENTO"));
                  if (!v.isNull()) pagamento = v.asInt64();
              });
    int tipoDocNota = 0;
    LeggiRiga(db, QStringLiteral("SELECT FIRST 1 FATTURANOTACREDITO FROM TIPIDOC WHERE TIPODOCUMENTO = :T"),
              {{QStringLiteral("T"), tipoDoc}}, [&](const plat::Statement& s) {
                  if (TestoCampo(s, "FATTURANOTACREDITO") == QLatin1String("N")) tipoDocNota = 1;
              });

    const QString modo = dm.ValoreTabX(QStringLiteral("ModoContabScad"), false);
    // The same setting decides the length of the number and the destination of the instalments:
    // SCADFOR for "1", the legacy queue for any other value.
    const bool scadenzeInArchivio = modo == QLatin1String("1");
    // Shortened first, converted after. This one value serves the duplicate count, the header and
    // the instalments, which have to agree for later lookups to match.
    const QString numero = ApiceAcuto(NumeroDocumentoImportato(doc.Numero, modo));

    const TScontiTestataFTE sconti = ScontiTestataImportati(doc);
    TAmbitoScrittura ambito(db, ctx->IBTransaction1);
    // The wizard's count taken again inside the import's transaction, under
    // a hold on the supplier's row: of two users who confirm the same file
    // at once one imports it, the other is refused.
    {
        TDBRecordLocker presa;
        presa.ImpostaTransazione(&ctx->IBTransaction1);
        presa.Tabella = QStringLiteral("FORNITO");
        presa.Chiavi = {QStringLiteral("CODICE")};
        presa.Parametro(QStringLiteral("CODICE")) = fornitore;
        const int esito = presa.Blocca();
        // A refusal that is not a conflict with another user is a real database error and ends the
        // import. A conflict is kept for after the count, so that a user whose rival has already
        // finished is told the document is acquired rather than just busy.
        if (esito == TDBRecordLocker::Rifiutato && !presa.UltimoConflitto())
            throw ErroreDocumento(QStringLiteral("Errore interno durante l'aggiornamento dell'anagrafica fornitore:\r") +
                                  presa.UltimoErrore());
        // More documents than the caller saw means one was added in the meantime. Seeing 1 earlier
        // and 1 now goes on, which lets a user who accepted a known duplicate proceed; 2 now is
        // refused.
        if (acquisitiVisti >= 0 && DocumentiAcquisiti(db, linea, fornitore, doc.Data, numero) > acquisitiVisti) {
            Avviso(QStringLiteral("Documento già acquisito"));
            return -1;
        }
        if (esito == TDBRecordLocker::Rifiutato) {
            Avviso(TMarcaInCorso::TestoOccupata());
            return -1;
        }
    }
    // Drawn after the refusals above, so those do not use up a number. The rows and the SCADFOR
    // instalments refer to it.
    const qint64 id = ctx->ValoreGeneratore(QStringLiteral("IDFATTURECARCOUNTER")).toLongLong();

    // Header.
    try {
        const ParametriSql testata{
            {QStringLiteral("ID"), id},
            {QStringLiteral("LINEA"), ApiceAcuto(linea)},
            {QStringLiteral("DATADOCUMENTO"), doc.Data.isValid() ? QVariant(doc.Data) : QVariant()},
            {QStringLiteral("NDOCUMENTO"), numero},
            {QStringLiteral("TIPODOCUMENTO"), testoONull(tipoDoc)},
            {QStringLiteral("CODICEFORNITORE"), ApiceAcuto(fornitore)},
            {QStringLiteral("TIPOCASSAPREV"), testoONull(TestoTipoCassa(doc.TipoCassa))},
            {QStringLiteral("ALCASSAPREV"), doc.AlCassa},
            {QStringLiteral("IMPORTOCONTRIBUTOCASSAPREV"), doc.ImportoContributoCassa},
            {QStringLiteral("IMPONIBILECASSAPREV"), doc.ImponibileCassa},
            {QStringLiteral("ALIQUOTAIVACASSAPREV"), doc.AliquotaIVACassa},
            {QStringLiteral("NATURAIVACASSAPREV"), testoONull(TestoNatura(doc.NaturaCassa))},
            {QStringLiteral("CODICEIVACASSAPREV"), codiceIvaONull(doc.CodiceIVACassa)},
            {QStringLiteral("RITENUTACASSAPREV"), doc.RitenutaCassa ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("RIFAMMINISTRAZIONECASSAPREV"), testoONull(doc.RiferimentoAmministrazioneCassa)},
            {QStringLiteral("PERCRITACC"), doc.AliquotaRitenuta < 0.01 ? QVariant() : QVariant(doc.AliquotaRitenuta)},
            {QStringLiteral("RITACC"), doc.ImportoRitenuta < 0.01 ? QVariant() : QVariant(doc.ImportoRitenuta)},
            {QStringLiteral("CAUSALEPAG_RITACC"), testoONull(TestoCausalePagamento(doc.CausalePagamento))},
            {QStringLiteral("PAGAMENTO"), pagamento ? QVariant(*pagamento) : QVariant()},
            {QStringLiteral("DATAARRIVOMERCE"), QVariant()},
            {QStringLiteral("NOTE"), doc.AnomaliaPagamento ? QVariant(kAnomalia) : QVariant()},
            {QStringLiteral("PERCSCONTO"), numeroONull(sconti.PercSconto, kScontoQuasiZero)},
            {QStringLiteral("SCONTO2"), numeroONull(sconti.Sconto2, kScontoQuasiZero)},
        };
        // The insert's columns are taken from the parameter list itself, so a new header field
        // needs a single entry above.
        QStringList colonne;
        for (const auto& p : testata) colonne << p.first;
        ambito.Esegui(TestoInserimento(QStringLiteral("FATTURECAR"), colonne), testata);
    } catch (const std::exception& e) {
        throw ErroreDocumento(QStringLiteral("Errore interno durante la creazione della testata:\r") + testoErroreDb(e));
    }

    // The supplier's record is changed only when the document states a withholding type; otherwise
    // the stored one is left alone. The change belongs to the same write scope as the invoice.
    if (doc.TipoRitenuta != TFTE_TipoRitenuta{}) {
        try {
            ambito.Esegui(QStringLiteral("UPDATE FORNITO SET TIPOPERSONA_RITACC = :T WHERE CODICE = :C"),
                          {{QStringLiteral("T"), TestoTipoRitenuta(doc.TipoRitenuta)}, {QStringLiteral("C"), fornitore}});
        } catch (const std::exception& e) {
            throw ErroreDocumento(QStringLiteral("Errore interno durante l'aggiornamento dell'anagrafica fornitore:\r") +
                                  testoErroreDb(e));
        }
    }

    // Rows, through one prepared statement.
    const QString inserisciRiga = TestoInserimento(QStringLiteral("RIGHEFATTURECAR"), kColonneRiga);
    const bool riconosciBollo = dm.ValoreTabX(QStringLiteral("FTE_RiconosciN1Bollo"), false) == QLatin1String("1");
    const QString contoBollo = dm.ValoreTabX(QStringLiteral("FTE_ContoBollo"), false);
    const double bolli = valoreBolli(dm.ValoreTabX(QStringLiteral("ValBolli"), false));
    bool bolloAssegnato = false;
    // Runs on through the document rows, their continuation rows and the pension fund row, so
    // NRIGA starts at 1 and has no gaps or repeats.
    int nriga = 0;
    try {
        for (const TFTE_Riga& l : doc.Righe()) {
            QStringList pezzi;
            if (l.Descrizione.size() <= 50) pezzi << l.Descrizione;
            else dm.DividiTesto(l.Descrizione, 50, pezzi);
            // Guarantees a first piece, so that a row whose text yields nothing is still inserted
            // with its amounts.
            if (pezzi.isEmpty()) pezzi << QString();
            Riga r;
            r.codice = l.CodiceValore.isEmpty() ? QVariant() : QVariant(l.CodiceValore.left(20));
            r.descrizione = pezzi.first().isEmpty() ? QVariant() : QVariant(pezzi.first());
            r.udm = l.UnitaMisura.isEmpty() ? QVariant() : QVariant(l.UnitaMisura.left(4));
            // A missing quantity becomes 1 when there is a price, so a row with just a price of 50
            // reads as 1 x 50. With neither, the quantity stays NULL, as for a purely descriptive
            // row.
            if (std::fabs(l.Quantita) >= kQuasiZero) r.quantita = l.Quantita;
            else if (std::fabs(l.PrezzoUnitario) >= kQuasiZero) r.quantita = 1.0;
            r.prezzo = numeroONull(l.PrezzoUnitario);
            r.sconto1 = numeroONull(l.Sconto1, kScontoQuasiZero);
            r.sconto2 = numeroONull(l.Sconto2, kScontoQuasiZero);
            r.sconto3 = numeroONull(l.Sconto3, kScontoQuasiZero);
            r.importo = numeroONull(l.PrezzoTotale);
            r.codIva = codiceIvaONull(l.CodiceIVA);
            // Gives the stamp-duty account to at most one row per invoice: the first with nature
            // N1 whose total equals the configured amount. The option, the document's virtual
            // stamp mark and the account must all be present too.
            if (riconosciBollo && doc.BolloVirtuale && bolli > 0 && !contoBollo.isEmpty() && !bolloAssegnato &&
                l.Natura == TFTE_Natura::N1 && l.PrezzoTotale == bolli) {
                r.conto = contoBollo;
                bolloAssegnato = true;
            }
            ambito.Esegui(inserisciRiga, parametriRiga(id, ++nriga, r));
            // The further pieces of a long description become rows with text alone, so the amounts
            // are not counted twice in the totals. If the text splits into three pieces, they take
            // NRIGA 1 to 3 and the next document row starts at 4.
            for (int i = 1; i < pezzi.size(); ++i) {
                Riga c;
                c.descrizione = pezzi[i].isEmpty() ? QVariant() : QVariant(pezzi[i]);
                ambito.Esegui(inserisciRiga, parametriRiga(id, ++nriga, c));
            }
        }
    } catch (const std::exception& e) {
        throw ErroreDocumento(QStringLiteral("Errore interno durante la creazione delle righe:\r") + testoErroreDb(e));
    }

    // The contribution sits outside the document's rows, so it is added as one more row of
    // quantity 1. This has to precede the computation of the totals, or the contribution would be
    // left out of them.
    if (conCassa) {
        try {
            Riga r;
            r.codice = codArtCassa.isEmpty() ? QVariant() : QVariant(codArtCassa);
            r.descrizione = descrizioneCassa.isEmpty() ? QStringLiteral("Contributo cassa previdenziale") : descrizioneCassa;
            r.quantita = 1.0;
            r.prezzo = doc.ImportoContributoCassa;
            r.importo = doc.ImportoContributoCassa;
            r.codIva = codiceIvaONull(doc.CodiceIVACassa);
            ambito.Esegui(inserisciRiga, parametriRiga(id, ++nriga, r));
        } catch (const std::exception& e) {
            throw ErroreDocumento(
                QStringLiteral("Errore interno durante la creazione della riga relativa alla cassa previdenziale:\r") +
                testoErroreDb(e));
        }
    }

    // Needs all the rows in place, and must come before cifreDelFile, which reads the header
    // totals produced here. A false result leaves before ambito.Conferma.
    if (!dm.CalcolaImportiTotaliFatturaCar(QString::number(id), false)) return -1;
    try {
        cifreDelFile(ctx, ambito, id, doc);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante il calcolo dei totali:\r") + testoErroreDb(e));
        return -1;
    }

    // Instalments.
    TAccodamentoScadForLegacy legacy;
    const bool conScadenze = dm.ValoreTabX(QStringLiteral("FTE_DisabilitaGenScad"), false) != QLatin1String("1") &&
                             pagamento.has_value();
    if (conScadenze && scadenzeInArchivio) {
        QVariant tipoPagamento;
        LeggiRiga(db, QStringLiteral("SELECT TIPOPAGAMENTO FROM PAGAMENT WHERE CODICE = :C"),
                  {{QStringLiteral("C"), *pagamento}},
                  [&](const plat::Statement& s) {
                      const plat::Value v = s.fieldByName(QStringLiteral("TIPOPAGAMENTO"));
                      if (!v.isNull()) tipoPagamento = v.asInt64();
                  });
        QString esistenti;
        LeggiRiga(db,
                  QStringLiteral("SELECT COUNT(*) AS N FROM SCADFOR WHERE DATADOCUMENTO = :D AND NUMERODOCUMENTO = :N AND "
                                 "(LINEADOCUMENTO = :L OR LINEADOCUMENTO = 'NO LINEA') AND CODICEPERSONA = :P"),
                  {{QStringLiteral("D"), doc.Data}, {QStringLiteral("N"), numero}, {QStringLiteral("L"), ApiceAcuto(linea)},
                   {QStringLiteral("P"), ApiceAcuto(fornitore)}},
                  [&](const plat::Statement& s) { esistenti = TestoCampo(s, "N"); });
        // Instalments already there for this document, under its line or under 'NO LINEA', are
        // neither replaced nor added to. The user is told to handle them by hand and the invoice
        // is still saved.
        if (esistenti.toLongLong() > 0) {
            segnalazione(kScadenzeEsistenti);
        } else {
            // CODICEINTERNO comes from the generator inside the statement, so every inserted
            // instalment draws its own value.
            const QString inserisciRata = QStringLiteral(
                "INSERT INTO SCADFOR (DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, IDDOCUMENTO, "
                "CODICEPERSONA, TOTALERATE, DATASCADENZA, CODICEINTERNO, CODICEPAGAMENTO, TIPOPAGAMENTO, IMPORTORATA, "
                "IMPORTODOCUMENTO, EMESSARICHIESTAPAGAMENTO, PAGATO, CONTABILIZZATO, TIPODOC, RAGGRUPPATO) VALUES (:D, "
                ":N, :L, :NUMERORATA, :ID, :P, :TOT, :DATASCADENZA, GEN_ID(CODICEINTERNOSCADFORCOUNTER, 1), :PAG, :TP, "
                ":IMPORTORATA, :IMPDOC, 0, 0, 0, :TIPODOC, 0)");
            try {
                // NUMERORATA is the instalment's own number and TOTALERATE the count of them all:
                // the second of three is stored with 2 and 3. A document without instalments
                // inserts nothing.
                for (const TScadenza& s : doc.Scadenze)
                    ambito.Esegui(inserisciRata,
                                  {{QStringLiteral("D"), doc.Data}, {QStringLiteral("N"), numero},
                                   {QStringLiteral("L"), ApiceAcuto(linea)}, {QStringLiteral("NUMERORATA"), int(s.NUMERORATA)},
                                   {QStringLiteral("ID"), id}, {QStringLiteral("P"), ApiceAcuto(fornitore)},
                                   {QStringLiteral("TOT"), int(doc.Scadenze.size())},
                                   {QStringLiteral("DATASCADENZA"), s.DATASCADENZA.isValid() ? QVariant(s.DATASCADENZA) : QVariant()},
                                   {QStringLiteral("PAG"), *pagamento}, {QStringLiteral("TP"), tipoPagamento},
                                   {QStringLiteral("IMPORTORATA"), s.IMPORTORATA},
                                   {QStringLiteral("IMPDOC"), doc.ImportoTotaleDocumento},
                                   {QStringLiteral("TIPODOC"), tipoDocNota}});
            } catch (const std::exception& e) {
                Errore(QStringLiteral("Errore interno durante la creazione delle scadenze:\r") + testoErroreDb(e));
                return -1;
            }
        }
    } else if (conScadenze) {
        QString messaggio;
        // Runs before ambito.Conferma so that a connection failure can still stop the import with
        // the invoice unconfirmed. Instalments already present only bring the warning.
        const auto esito = legacy.Prepara(ctx->CaricaParametro(QStringLiteral("Directory di lavoro")), doc.Data, numero,
                                          fornitore, QString::number(*pagamento), tipoDocNota,
                                          doc.ImportoTotaleDocumento, doc.Scadenze, messaggio);
        if (esito == TAccodamentoScadForLegacy::Esito::Connessione) {
            Errore(messaggio);
            return -1;
        }
        if (esito == TAccodamentoScadForLegacy::Esito::GiaPresenti) segnalazione(kScadenzeEsistenti);
    }

    // The invoice is confirmed first, then the queued legacy instalments. A failure in the second
    // step is shown to the user, but the ID is still returned because the invoice is already
    // confirmed.
    ambito.Conferma();
    QString errore;
    if (!legacy.Conferma(errore))
        Errore(QStringLiteral("Errore interno durante la creazione delle scadenze:\r") + errore);
    return int(id);
}

} // namespace warf
