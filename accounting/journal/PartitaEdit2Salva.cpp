// The save of the entry page: the checks of a registration in their fixed
// order, the questions that let the user go on, then the movements and the
// header written in one commit, and the VAT protocol given afterwards.
#include <QApplication>
#include <QDate>
#include <cmath>
#include <optional>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/RitenuteAcconto.h"
#include "accounting/journal/DialoghiContab.h"
#include "accounting/journal/PartitaEdit2Frame.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// Largest gap between two amounts still taken as equal. Sums of doubles leave tiny residues (0.1 +
// 0.2 is not exactly 0.3), which stay below it, while a difference of one cent, 0.01, is above it
// and stops the save.
constexpr double kTolleranza = 0.001;

// Trimmed, so an edit holding just spaces counts as empty in the checks and in the stored values
// alike.
QString testo(const QLineEdit* e) { return e->text().trimmed(); }

// A typed amount: empty gives no value, anything but a number fails.
struct TImportoDigitato {
    bool valido = true;
    // Kept apart from valido so that blank and zero stay distinct: "" gives valido true with no
    // value, "0" gives valido true with 0, "abc" gives valido false with no value. Memorizza has a
    // different message for each of the three.
    std::optional<double> valore;
};

TImportoDigitato leggiImporto(const QString& t)
{
    TImportoDigitato r;
    if (t.isEmpty()) return r;
    double v = 0;
    r.valido = plat::strToFloat(t, v);
    if (r.valido) r.valore = v;
    return r;
}

// The whole text must be a base-10 number: "007" gives 7, while "12a" and the empty text give no
// value.
std::optional<qint64> leggiIntero(const QString& t)
{
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// No value becomes an empty QVariant instead of 0, so a blank amount and a typed zero are stored
// differently.
QVariant numeroONull(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// Text that is not a whole number ends up as the same empty value as a blank edit, without any
// message. Where the user has to be told, the check must come before this call, as Memorizza does
// for EditPagamento.
QVariant interoONull(const QString& t)
{
    const auto v = leggiIntero(t);
    return v ? QVariant(*v) : QVariant();
}

// A date that cannot be read gives the same empty value as a blank one; telling the two apart is
// left to the caller.
QVariant dataONull(const QString& t)
{
    QDate d;
    if (t.isEmpty() || !plat::strToDate(t, d)) return QVariant();
    return d;
}

// A competence year or month: empty, or exactly `cifre` characters that
// make a whole number; stored with that many digits.
bool competenzaValida(const QString& t, int cifre) { return t.isEmpty() || (t.size() == cifre && leggiIntero(t)); }

// Requires a text that competenzaValida has accepted, since the parsed number is dereferenced
// without a test. With cifre 2, "05" is read as 5 and padded back to "05"; without the padding the
// leading zero would be lost.
QVariant competenzaONull(const QString& t, int cifre)
{
    if (t.isEmpty()) return QVariant();
    return QStringLiteral("%1").arg(*leggiIntero(t), cifre, 10, QLatin1Char('0'));
}

bool scarto(double a, double b) { return std::fabs(a - b) > kTolleranza; }

// Stops the save: the warning, the focus where the user must act.
bool rifiuta(const QString& messaggio, QWidget* fuoco = nullptr)
{
    Avviso(messaggio);
    // The header hides the fields the hooked causal does not ask for, so the widget may not be
    // able to take the focus; the warning is then the whole answer. The result is false in every
    // case, which lets a check end with "return rifiuta(...)".
    if (fuoco && fuoco->isVisible() && fuoco->isEnabled()) fuoco->setFocus();
    return false;
}

// The other registration that already holds the same purchase invoice
// (number, date, register and supplier): its number and date, or empty.
struct TDoppione {
    QString numero, data;
};

// Works in two queries on one read transaction. The first looks up the kind of the VAT register,
// and the search goes on just for kind "C"; the second looks for a matching header. No value means
// either that nothing matched or that the check does not apply.
std::optional<TDoppione> cercaDoppione(TTabXForm& ctx, const QString& codiceInterno, const QString& tipoReg,
                                       const QString& nReg, const QDate& dataDoc, const QString& nDoc,
                                       const QString& fornitore)
{
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Statement s(&ctx.IBDatabase1, tr.get());
    ImpostaIstruzione(s, QStringLiteral("SELECT TIPOIVA FROM TIPOREG WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), tipoReg}});
    s.execQuery();
    // A register type missing from TIPOREG counts as not being a purchase register, so the search
    // is skipped instead of failing.
    const bool acquisti = !s.eof() && s.fieldByName(QStringLiteral("TIPOIVA")).asString().trimmed() == QLatin1String("C");
    s.close();
    if (!acquisti) return std::nullopt;
    const auto numeroRegistro = leggiIntero(nReg);
    if (!numeroRegistro) return std::nullopt;
    // The registration being saved is left out by its CODICEINTERNO; otherwise saving an edited
    // invoice again would report it as its own double. When several registrations match, the
    // ordering makes the earliest one, by date and then number, the one shown to the user.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 NREGISTRAZIONE, DATAREGISTRAZIONE FROM PNOTA "
                                     "WHERE CODICEINTERNO <> :CODICEINTERNO AND NDOCUMENTO = :NDOCUMENTO "
                                     "AND DATADOCUMENTO = :DATADOCUMENTO AND TIPOREGISTROIVA = :TIPOREGISTROIVA "
                                     "AND NREGISTROIVA = :NREGISTROIVA AND CODICEFORNITORE = :CODICEFORNITORE "
                                     "ORDER BY DATAREGISTRAZIONE, NREGISTRAZIONE"),
                      {{QStringLiteral("CODICEINTERNO"), codiceInterno.toLongLong()},
                       {QStringLiteral("NDOCUMENTO"), ApiceAcuto(nDoc)},
                       {QStringLiteral("DATADOCUMENTO"), dataDoc},
                       {QStringLiteral("TIPOREGISTROIVA"), tipoReg},
                       {QStringLiteral("NREGISTROIVA"), *numeroRegistro},
                       {QStringLiteral("CODICEFORNITORE"), fornitore}});
    s.execQuery();
    std::optional<TDoppione> r;
    if (!s.eof())
        r = TDoppione{s.fieldByName(QStringLiteral("NREGISTRAZIONE")).asString(),
                      plat::dateToStr(s.fieldByName(QStringLiteral("DATAREGISTRAZIONE")).asDate())};
    s.close();
    return r;
}

// The person of the registration: whether it exists and, for a supplier,
// whether it is subject to withholding.
struct TPersona {
    bool esiste = false;
    bool ritenuta = false;
};

// The code is looked up in FORNITO or CLIENTI according to the flag. The customer query returns a
// constant '0' under the supplier's column name, so the reading below is the same for both and a
// customer never turns out subject to withholding.
TPersona leggiPersona(TTabXForm& ctx, bool fornitore, const QString& codice)
{
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Statement s(&ctx.IBDatabase1, tr.get());
    ImpostaIstruzione(s,
                      fornitore ? QStringLiteral("SELECT ESISTERITENUTAACC FROM FORNITO WHERE CODICE = :CODICE")
                                : QStringLiteral("SELECT '0' AS ESISTERITENUTAACC FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    s.execQuery();
    TPersona p;
    p.esiste = !s.eof();
    if (p.esiste) p.ritenuta = s.fieldByName(QStringLiteral("ESISTERITENUTAACC")).asString().trimmed() == QLatin1String("1");
    s.close();
    return p;
}

// The header columns in the order they are written, with their values.
ParametriSql valoriTestata(TPartitaEdit2Frame& f, const QDate& dataRegistrazione, const std::optional<double>& importo,
                           const std::optional<double>& imponibile, const std::optional<double>& cambio)
{
    const QString persona = ApiceAcuto(testo(f.EditPersona));
    // Gives the code just to the column of the current person type and an empty value to the
    // other. Both columns are written at each save, so changing a registration from supplier to
    // customer also clears the old CODICEFORNITORE.
    const auto personaSe = [&](quint8 tipo) {
        return f.TipoPersona == tipo && !persona.isEmpty() ? QVariant(persona) : QVariant();
    };
    QVariant divisa;
    const int i = f.ComboDivisa->currentIndex();
    // The two combos are parallel, so the index picked in the visible one finds the code in the
    // hidden one. Index 0 and -1 (nothing selected) leave DIVISA empty, and the upper bound covers
    // a code list shorter than the visible one.
    if (i > 0 && i < f.ComboCodDivisa->count()) divisa = interoONull(f.ComboCodDivisa->itemText(i).trimmed());
    // Memorizza takes both the column names of the UPDATE and their values from this list, so a
    // new header column needs just one more entry here. ESERCIZIO becomes "P" for the exact text
    // "PRECEDENTE" and "C" for anything else, blank included. The supplementary description is cut
    // to 30 characters, while NOTE takes the full text kept in NoteRegistrazione.
    return {
        {QStringLiteral("DATAREGISTRAZIONE"), dataRegistrazione.isValid() ? QVariant(dataRegistrazione) : QVariant()},
        {QStringLiteral("NREGISTRAZIONE"), interoONull(testo(f.EditNRegistrazione))},
        {QStringLiteral("ESERCIZIO"), testo(f.EditEsercizio) == QLatin1String("PRECEDENTE") ? QStringLiteral("P")
                                                                                              : QStringLiteral("C")},
        {QStringLiteral("CAUSALE"), testo(f.EditCausale)},
        {QStringLiteral("DESCRIZIONESUPPLEMENTARE"), TestoONull(testo(f.EditDescrSuppl).left(30))},
        {QStringLiteral("NDOCUMENTO"), TestoONull(testo(f.EditNDoc))},
        {QStringLiteral("DATADOCUMENTO"), dataONull(f.EditDataDoc->text().trimmed())},
        {QStringLiteral("TIPOREGISTROIVA"), TestoONull(testo(f.EditTipoRegIva))},
        {QStringLiteral("NREGISTROIVA"), interoONull(testo(f.EditNRegIva))},
        {QStringLiteral("NPROTOCOLLO"), interoONull(testo(f.EditNProtocollo))},
        {QStringLiteral("CODICECLIENTE"), personaSe(0)},
        {QStringLiteral("CODICEFORNITORE"), personaSe(1)},
        {QStringLiteral("IMPORTO"), numeroONull(importo)},
        {QStringLiteral("IMPONIBILE"), numeroONull(imponibile)},
        {QStringLiteral("DIVISA"), divisa},
        {QStringLiteral("CAMBIO"), numeroONull(cambio)},
        {QStringLiteral("PAGAMENTO"), interoONull(testo(f.EditPagamento))},
        {QStringLiteral("ANNOCOMPLIQIVA"), competenzaONull(testo(f.EditAnnoCompLiqIva), 4)},
        {QStringLiteral("MESECOMPLIQIVA"), competenzaONull(testo(f.EditMeseCompLiqIva), 2)},
        {QStringLiteral("NOTE"), TestoONull(f.NoteRegistrazione)},
    };
}

// One movement row: the columns of PNOTAMOV with NRIGA taken inside the
// statement from the rows already written for the registration.
const QString& testoInserimentoMovimento()
{
    // MAX over no rows is NULL, which COALESCE turns into 0, so the first row after the delete in
    // SalvaMovimenti gets 1, the next 2, and so on. The registration code is bound twice, as
    // CODICEREGISTRAZIONE for the new row and as CODICE for the subquery; valoriMovimento must
    // supply both.
    static const QString s = QStringLiteral(
        "INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPONIBILE, CODICEIVA, IMPOSTA, "
        "IMPORTOTOTALE, DESCRIZIONESUPPLEMENTARE) VALUES (:CODICEREGISTRAZIONE, "
        "(SELECT COALESCE(MAX(NRIGA), 0) + 1 FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = CAST(:CODICE AS INTEGER)), "
        ":CONTO, :DAREAVERE, :IMPONIBILE, :CODICEIVA, :IMPOSTA, :IMPORTOTOTALE, :DESCRIZIONESUPPLEMENTARE)");
    return s;
}

ParametriSql valoriMovimento(qint64 codice, const TPNotaMov& m)
{
    // The VAT code decides which amounts of the row count; the others are written as 0 whatever
    // the movement holds. A row without a code and with total 122 stores IMPORTOTOTALE 122 and
    // zero VAT fields; one with a code, taxable 100 and tax 22 stores those two and IMPORTOTOTALE
    // 0.
    const bool iva = !m.CodiceIva.isEmpty();
    const QString descrizione = m.DescrizioneSupplementare;
    return {{QStringLiteral("CODICEREGISTRAZIONE"), codice},
            {QStringLiteral("CONTO"), m.Conto.isEmpty() ? QVariant() : QVariant(m.Conto)},
            {QStringLiteral("DAREAVERE"), m.DareAvere.isEmpty() ? QVariant() : QVariant(m.DareAvere)},
            {QStringLiteral("IMPONIBILE"), iva ? m.Imponibile : 0.0},
            {QStringLiteral("CODICEIVA"), iva ? QVariant(m.CodiceIva.toLongLong()) : QVariant(0)},
            {QStringLiteral("IMPOSTA"), iva ? m.Imposta : 0.0},
            {QStringLiteral("IMPORTOTOTALE"), iva ? 0.0 : m.ImportoTotale},
            {QStringLiteral("DESCRIZIONESUPPLEMENTARE"), descrizione.isEmpty() ? QVariant() : QVariant(descrizione)},
            {QStringLiteral("CODICE"), codice}};
}

// The grid walk of step "improper accounts and signs": a lower-case side
// is rewritten in capitals on its row.
struct TControlloRighe {
    // Both flags are raised and never lowered by controllaRighe, so one object passed for the two
    // grids collects the outcome of both.
    bool contiImpropri = false;
    bool segniImpropri = false;
};

// Shows no message itself; Memorizza decides afterwards, asking about improper accounts and
// refusing improper sides. It can change the table, so it has to run before the movements are read
// from the grids.
void controllaRighe(plat::Dataset& tabella, TDataModuleContabF& modulo, TControlloRighe& esito)
{
    if (!tabella.active() || tabella.isEmpty()) return;
    // The walk moves the table's cursor, so the user's row is remembered here and restored at the
    // end if it is still valid.
    const plat::Dataset::Bookmark segno = tabella.bookmark();
    for (tabella.first(); !tabella.eof(); tabella.next()) {
        QString conto = tabella.fieldByName(QStringLiteral("Conto")).asString().trimmed();
        QString descrizione;
        // An empty account is not improper at this point: the later loop over the movements deals
        // with missing accounts, which are judged differently in the two sections. The description
        // is a by-product that is not used.
        if (!conto.isEmpty() && !modulo.DecodificaConto(conto, descrizione)) esito.contiImpropri = true;
        const QString lato = tabella.fieldByName(QStringLiteral("DareAvere")).asString().trimmed();
        if (lato == QLatin1String("a") || lato == QLatin1String("d")) {
            // Capitals are put back into the table itself, not just into a local copy, so that the
            // movements collected later for the balance and for the INSERT carry "A" or "D". The
            // post closes the edit before the walk moves on.
            tabella.edit();
            tabella.fieldByName(QStringLiteral("DareAvere")).setValue(lato.toUpper());
            tabella.post();
        } else if (!lato.isEmpty() && lato != QLatin1String("A") && lato != QLatin1String("D")) {
            // An empty side does not get here; it is reported as missing when the movements are
            // examined.
            esito.segniImpropri = true;
        }
    }
    if (tabella.bookmarkValid(segno)) tabella.gotoBookmark(segno);
}

} // namespace

// Deletes the stored movements and inserts the current ones again, without comparing them. It does
// not commit: the new rows stay pending in IBTransaction1 until the caller confirms, which
// Memorizza does once the header is written too. Failure is told by an exception, never by a false
// result.
bool TPartitaEdit2Frame::SalvaMovimenti(const QString& codiceInterno)
{
    TTabXForm& ctx = contesto();
    plat::Transaction& tr = ctx.IBTransaction1;
    tr.startIfNeeded();
    const qint64 codice = codiceInterno.toLongLong();
    TMovimenti movimenti;
    // The grids are read before the first write. If they hold no filled row, the delete still runs
    // and the registration is left without movements.
    OttieniMovimentiDaGriglie(movimenti);

    // Each statement's failure is recorded with its values, undone with
    // what this call wrote, and told in the words of its step.
    plat::Statement s(&ctx.IBDatabase1, &tr);
    // One statement object serves the delete and all the inserts, so it is closed after each run
    // before the next text is set.
    const auto esegui = [&](const QString& sql, const ParametriSql& valori, const char* passo) {
        try {
            ImpostaIstruzione(s, sql, valori);
            s.execQuery();
            s.close();
        } catch (const plat::DbError& e) {
            SalvaErroreSql(sql, valori);
            // A failure while closing is swallowed: letting it out would skip the rollback below
            // and hide the error that matters to the user.
            try {
                s.close();
            } catch (...) {
            }
            // The rollback covers the transaction's pending work, not just the failing statement.
            // If the third insert fails, the first two and the delete are undone as well, and the
            // old movements are back.
            tr.rollbackRetaining();
            throw ErroreContabilita(QString::fromUtf8(passo) + QStringLiteral(":\r") + e.text());
        }
    };
    // Must come before the inserts: they number rows from the highest NRIGA present, so with three
    // old rows still there the new ones would start at 4.
    esegui(QStringLiteral("DELETE FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = :CODICE"), {{QStringLiteral("CODICE"), codice}},
           "Errore interno durante l'azzeramento dei movimenti");
    // Insertion order sets NRIGA, so main-section movements are numbered before those of the VAT
    // section.
    for (const TPNotaMov& m : movimenti)
        esegui(testoInserimentoMovimento(), valoriMovimento(codice, m), "Errore interno durante il salvataggio dei movimenti");
    return true;
}

// Checks come first and return false at the first refusal, before any write to the registration.
// Notices and accepted questions let the save go on. The order matters: step 1 completes the page
// that the checks read, and later steps rely on values worked out earlier, such as the document
// date, the person and the collected movements.
bool TPartitaEdit2Frame::Memorizza(const QString& codiceInterno, int modalita)
{
    TTabXForm& ctx = contesto();
    TDataModuleContabF& dm = modulo();
    // An insert and an edit are saved alike: the window inserted the header
    // row of an insert before the user typed it.
    (void)modalita;

    // 1. What the user was typing counts: pending grid edits, the current
    // columns, and the focused edit's exit handling. A cursor resting on an
    // empty row leaves it empty: completing its column would propose a side
    // and make the row count.
    if (TabMovimenti1.isEditing()) TabMovimenti1.post();
    if (TabMovimenti2.isEditing()) TabMovimenti2.post();
    if (TabMovimenti1.active() && !TabMovimenti1.isEmpty() && !RigaVuota(TabMovimenti1)) GridMovimenti1ColExit();
    if (TabMovimenti2.active() && !TabMovimenti2.isEmpty() && !RigaVuota(TabMovimenti2)) {
        // Tells GridMovimenti2ColExit that the save is calling, so a tax set by hand on the
        // current row is kept without a warning. The flag covers this single call, because normal
        // column changes must still warn.
        salvataggio_ = true;
        GridMovimenti2ColExit();
        salvataggio_ = false;
    }
    // Moving the focus makes the edit being typed in run its exit handling. It has to happen
    // before the header is read below, since that handling can change the page.
    if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w)) focusNextChild();

    QDate dataRegistrazione;
    plat::strToDate(testo(EditDataRegistrazione), dataRegistrazione);

    // 2-3. Lock date and last closing.
    const QDate blocco = DataLimiteBloccoDitta(ctx);
    // The lock day itself is closed: with a lock on 31/12 a registration of 31/12 is refused and
    // one of 01/01 passes. An invalid date sorts before any valid one in Qt, so it is refused here
    // too when a lock exists.
    if (blocco.isValid() && !(dataRegistrazione > blocco)) return rifiuta(TestoDataBlocco(blocco));
    const QDate chiusura = dm.DataUltimaChiusura();
    if (chiusura.isValid() && !(dataRegistrazione > chiusura))
        return rifiuta(QStringLiteral("Attenzione: la registrazione presenta una data precedente alla data dell'ultima "
                                      "chiusura ") +
                       plat::dateToStr(chiusura));

    // 4-5. Causal.
    if (testo(EditCausale).isEmpty()) return rifiuta(QStringLiteral("Attenzione: causale non definita"), EditCausale);
    // The edit has text but no causal is hooked, which means the code was not found. This test
    // also protects the later steps, which read their rules from Causale.
    if (Causale.Codice.isEmpty())
        return rifiuta(QStringLiteral("Attenzione: la causale impostata non esiste"), EditCausale);

    // 6-7. VAT settlement competence.
    if (!competenzaValida(testo(EditAnnoCompLiqIva), 4))
        return rifiuta(QStringLiteral("Attenzione: specificare un anno di competenza valido per la liquidazione IVA"),
                       EditAnnoCompLiqIva);
    if (!competenzaValida(testo(EditMeseCompLiqIva), 2))
        return rifiuta(QStringLiteral("Attenzione: specificare un mese di competenza valido per la liquidazione IVA"),
                       EditMeseCompLiqIva);

    // 8. Amount; then the other typed numbers the header stores.
    const TImportoDigitato importo = leggiImporto(testo(EditImporto));
    if (!importo.valido)
        return rifiuta(QStringLiteral("Attenzione: non è stato impostato un valore numerico valido per importo"),
                       EditImporto);
    // Zero and blank are refused with separate messages, and just for causals that ask for the
    // check. Negative amounts pass; for other causals a blank amount is accepted and stored as no
    // value.
    if (Causale.ControlloImporti && importo.valore && *importo.valore == 0)
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare un importo non nullo"), EditImporto);
    if (Causale.ControlloImporti && !importo.valore)
        return rifiuta(QStringLiteral("Attenzione: è necessario impostare un importo"), EditImporto);
    const TImportoDigitato imponibile = leggiImporto(testo(EditImponibile));
    // Checked even though the causal may not require it: a failed parse carries no value, so
    // without this stop the typed text would be stored as if the edit were blank. The same holds
    // for the rate below.
    if (!imponibile.valido)
        return rifiuta(QStringLiteral("Attenzione: non è stato impostato un valore numerico valido per imponibile"),
                       EditImponibile);
    const TImportoDigitato cambio = leggiImporto(testo(EditCambio));
    if (!cambio.valido)
        return rifiuta(QStringLiteral("Attenzione: non è stato impostato un valore numerico valido per cambio"), EditCambio);
    // Checks the form of the code, not whether such a payment exists. Without it interoONull would
    // turn a mistyped code into an empty one.
    if (!testo(EditPagamento).isEmpty() && !leggiIntero(testo(EditPagamento)))
        return rifiuta(QStringLiteral("Attenzione: il codice pagamento impostato non è valido"), EditPagamento);

    // 9. Person.
    const QString persona = ApiceAcuto(testo(EditPersona));
    const bool fornitore = TipoPersona == 1;
    bool ritenuta = false;
    // For a causal without a person the look-up is skipped and ritenuta stays false, so the
    // withholding notice of step 18 cannot appear.
    if (Causale.CliFor != cfNessuno) {
        if (persona.isEmpty())
            return rifiuta(fornitore ? QStringLiteral("Attenzione: è necessario impostare un fornitore")
                                     : QStringLiteral("Attenzione: è necessario impostare un cliente"),
                           EditPersona);
        const TPersona p = leggiPersona(ctx, fornitore, persona);
        if (!p.esiste)
            return rifiuta(fornitore ? QStringLiteral("Attenzione: il fornitore impostato non esiste")
                                     : QStringLiteral("Attenzione: il cliente impostato non esiste"),
                           EditPersona);
        ritenuta = fornitore && p.ritenuta;
    }

    // 10. Document date.
    const QString testoDataDoc = EditDataDoc->text().trimmed();
    QDate dataDoc;
    // Kept for later: without a readable document date, the search for a double invoice and the
    // withholding check are both skipped.
    const bool dataDocValida = !testoDataDoc.isEmpty() && plat::strToDate(testoDataDoc, dataDoc);
    if (Causale.DataDocumento) {
        if (!testoDataDoc.isEmpty() && !dataDocValida)
            return rifiuta(QStringLiteral("Attenzione: è stata impostata una data documento non valida"), EditDataDoc);
        // Just a notice: a registration dated 10/03 for a document of 15/03 is still saved.
        if (dataDocValida && dataRegistrazione < dataDoc)
            Avviso(QStringLiteral("Attenzione: la data registrazione è antecedente alla data documento"));
    }

    // 11. The same purchase invoice registered twice.
    const QString nDoc = testo(EditNDoc);
    // The search needs every one of its keys; with any of them blank there is no invoice to
    // compare, and the step is passed over.
    if (!testo(EditTipoRegIva).isEmpty() && !testo(EditNRegIva).isEmpty() && dataDocValida && !nDoc.isEmpty() &&
        Causale.CliFor == cfFornitore && !persona.isEmpty()) {
        if (const auto d = cercaDoppione(ctx, codiceInterno, testo(EditTipoRegIva), testo(EditNRegIva), dataDoc, nDoc,
                                         persona)) {
            if (!Conferma(QStringLiteral("Attenzione: probabile inserimento doppio di una fattura. Proseguire lo stesso?"
                                         "\r\r(Vedi registrazione n° ") +
                          d->numero + QStringLiteral(" del ") + d->data + QLatin1Char(')')))
                return false;
        }
    }

    // 12-14. Accounts and sides of every row.
    TControlloRighe righe;
    // Both grids are walked before any message, so the user is asked once about improper accounts
    // however many rows have one.
    controllaRighe(TabMovimenti1, dm, righe);
    controllaRighe(TabMovimenti2, dm, righe);
    if (righe.contiImpropri &&
        !Conferma(QStringLiteral("Attenzione: rilevati conti impropri nella registrazione, questo potrebbe portare ad "
                                 "irregolarità nella stampa bilancio. Memorizzare ugualmente?")))
        return false;
    if (righe.segniImpropri) return rifiuta(QStringLiteral("Attenzione: rilevati segni impropri nella registrazione"));

    // 15-16. Sides and accounts of the movements.
    TMovimenti movimenti;
    OttieniMovimentiDaGriglie(movimenti);
    // Gathered over all movements and judged after the loop, because contoErario may be set by a
    // row that comes after the one lacking an account.
    bool contoErario = false, mancaContoIva = false, ivaNulla = false;
    for (const TPNotaMov& m : movimenti) {
        const QString conto = m.Conto.trimmed();
        if (!conto.isEmpty() && ((!ContoErarioIvaAcquisti.isEmpty() && conto == ContoErarioIvaAcquisti) ||
                                 (!ContoErarioIvaVendite.isEmpty() && conto == ContoErarioIvaVendite)))
            contoErario = true;
        // VAT rows need a side but may lack an account. Tax 22 without an account raises
        // mancaContoIva, an account with tax 0 raises ivaNulla, and a row with neither account nor
        // tax raises nothing. Rows without a VAT code need both account and side.
        if (!m.CodiceIva.isEmpty()) {
            if (m.DareAvere.trimmed().isEmpty())
                return rifiuta(QStringLiteral("Attenzione: manca un segno nei movimenti (sezione IVA)"));
            if (conto.isEmpty() && m.Imposta != 0) mancaContoIva = true;
            if (!conto.isEmpty() && m.Imposta == 0) ivaNulla = true;
        } else {
            if (conto.isEmpty()) return rifiuta(QStringLiteral("Attenzione: manca un conto nei movimenti"));
            if (m.DareAvere.trimmed().isEmpty())
                return rifiuta(QStringLiteral("Attenzione: manca un segno nei movimenti"));
        }
    }
    if (ivaNulla) Avviso(QStringLiteral("Avviso: è stato inserito un conto con importo nullo (sezione IVA)"));
    // No notice if some movement uses one of the two VAT tax accounts, since the tax is then taken
    // as posted there.
    if (mancaContoIva && !contoErario)
        Avviso(QStringLiteral("Avviso: potrebbe mancare un conto nei movimenti (sezione IVA)"));

    // 17. Balance, and the VAT section against the amount.
    TQuadratura q;
    // The balance is computed again from the movements about to be saved, not read from the figure
    // displayed under the grids.
    TDataModuleContabF::CalcolaQuadratura(movimenti, q);
    if (std::fabs(q.Differenza) > kTolleranza) return rifiuta(QStringLiteral("Attenzione: quadratura non nulla"));
    // Applies to causals with both a VAT register and VAT automations. Absolute values are
    // compared, so a VAT total of -122.00 agrees with an amount of 122.00, while 121.99 does not.
    // A blank amount counts as 0.
    if (!Causale.TipoRegistroIva.isEmpty() && !Causale.IvaAutomazioni.isEmpty() &&
        scarto(std::fabs(q.TotaleIva), std::fabs(importo.valore.value_or(0))))
        return rifiuta(QStringLiteral("Attenzione: gli importi movimentati nella sezione IVA non quadrano con "
                                      "l'importo della registrazione"));

    // 18. A withholding invoice still missing from the register.
    if (!Causale.TipoRegistroIva.isEmpty() && ritenuta && dataDocValida && !nDoc.isEmpty()) {
        TRitenuteAcconto ra(ModuloContabile);
        if (!ra.EsisteFattura(ApiceAcuto(nDoc), persona, dataDoc))
            Avviso(QStringLiteral("Avvertimento: Deve essere generata la scadenza della ritenuta d'acconto"));
    }

    // 19-20. Movements and header, one commit. A header that is no longer
    // there (deleted, or held by someone else's change) stores nothing; a
    // failed write leaves the registration and the page as they were, the
    // pre-inserted header of an insert included, so that the user can save
    // again or abandon it.
    const ParametriSql valori = valoriTestata(*this, dataRegistrazione, importo.valore, imponibile.valore, cambio.valore);
    QStringList colonne;
    for (const auto& [c, v] : valori) colonne << c;
    ParametriSql parametri = valori;
    // Added to the parameters but not to colonne, so the code selects the row in the WHERE and is
    // not among the columns being set.
    parametri.emplace_back(QStringLiteral("CODICEINTERNO"), codiceInterno.toLongLong());
    // Stays false in two cases, no row matched by the UPDATE and a lock conflict; both lead to the
    // same refusal after the block.
    bool aggiornata = false;
    {
        TAmbitoScrittura ambito(ctx.IBDatabase1, ctx.IBTransaction1);
        // Stands outside the try because its errors already carry the words of their step; inside,
        // they would be caught and wrapped in the header's message.
        SalvaMovimenti(codiceInterno);
        try {
            aggiornata = ambito.Esegui(TestoAggiornamento(QStringLiteral("PNOTA"), colonne,
                                                          {QStringLiteral("CODICEINTERNO")}),
                                       parametri) > 0;
            // Confirmed just when the header row was updated. Otherwise the movements written a
            // moment ago must not be committed, or they would belong to a registration that is
            // gone.
            if (aggiornata) ambito.Conferma();
        } catch (const ErroreScrittura& e) {
            // Another user changed or deleted the header since this page
            // read it: refused as a row no longer there, nothing stored.
            if (!e.erroreDb().isLockConflict())
                throw ErroreContabilita(QStringLiteral("Errore interno durante il salvataggio dei dati:\r") + e.testo());
        } catch (const std::exception& e) {
            throw ErroreContabilita(QStringLiteral("Errore interno durante il salvataggio dei dati:\r") + TestoErroreContabilita(e));
        }
    }
    if (!aggiornata)
        return rifiuta(QStringLiteral("Attenzione: la registrazione selezionata è in uso da parte di un altro utente o "
                                      "è già stata eliminata"));

    // 21. The VAT protocol of a registration saved without one. The
    // registration is stored either way; a protocol that could not be given
    // now is given at the next save.
    if (testo(EditNProtocollo).isEmpty() && !testo(EditTipoRegIva).isEmpty()) {
        try {
            // The number is also put on the page: the next save writes NPROTOCOLLO from this edit,
            // and a blank there would clear the protocol just given.
            EditNProtocollo->setText(QString::number(
                dm.AssegnaNProtocolloPNota(codiceInterno, Causale.NumeroProtocollo, ctx.IBTransaction1)));
        } catch (const std::exception& e) {
            // The error is shown and goes no further. The commit has already taken place, so
            // raising or returning false would tell the journal window that nothing was stored.
            Errore(QStringLiteral("Attenzione: la registrazione è stata memorizzata ma non è stato possibile assegnare "
                                  "il numero protocollo:\r") +
                   TestoErroreContabilita(e));
        }
    }
    return true;
}

} // namespace warf
