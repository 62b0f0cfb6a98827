/*
 * Runs one scanning routine over the rows twice: a dry pass that only reports whether a phrase is
 * missing, and, once the user agrees, a pass that inserts. Rows are read by index from the
 * in-memory table, while new rows are made by the callbacks of TScritturaRighe, which act on the
 * current row, so the table is moved there first. Settings are turned into lists of lines that
 * serve both as phrases and as class filters.
 */
#include "documents/core/rows/FrasiOmaggi.h"

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString testo(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? QString() : f.asString();
}

// The lines of a multi-line setting, empty when the setting is.
QStringList linee(TDataModuleLert& dm, const char* nome)
{
    QString t = dm.ValoreMTabX(QString::fromLatin1(nome), false);
    if (t.isEmpty()) t = dm.ValoreTabX(QString::fromLatin1(nome), false);
    // CR LF has to go before the lone CR, or each such line end would become two breaks and put an
    // empty line inside the phrase.
    t.replace(S("\r\n"), S("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A blank setting gives an empty list, which reads as "no phrase" for a phrase and as "every
    // class" for a class filter.
    if (t.trimmed().isEmpty()) return {};
    QStringList r = t.split(QLatin1Char('\n'));
    while (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    return r;
}

// The range absorbs small deviations around 0.01; a price of 0 or a negative one is not a gift.
bool omaggio(double prezzo) { return prezzo >= 0.009 && prezzo <= 0.0101; }

} // namespace

void RiportaFrasiOmaggi(const TScritturaRighe& s, const QString& cliente)
{
    TDataModuleLert* dm = s.Modulo;
    if (!dm || !s.Righe || dm->ValoreTabX(S("AbilitaRiportoFrasiOmaggi"), false) != QLatin1String("1")) return;
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, S("SELECT NOTETECNICHE FROM CLIENTI WHERE CODICE = :CODICE"), {{S("CODICE"), cliente}});
    q.open();
    const bool inglese = !q.eof() && testo(q, "NOTETECNICHE").toUpper().contains(S("<DESCRIZIONE2 NEI DOC=SI>"));
    q.close();
    const QStringList p = linee(*dm, inglese ? "FraseOmaggioInglese" : "FraseOmaggioItaliano");
    const QStringList pNon = linee(*dm, inglese ? "FraseOmaggioNONInglese" : "FraseOmaggioNONItaliano");
    const QStringList lp = linee(*dm, "Classif2Omaggi");
    const QStringList lq = linee(*dm, "Classif2OmaggiNON");

    plat::MemTable& t = s.Righe->TableTesto;
    // A row still being typed is posted first, so that the reads by index see its values.
    if (t.isEditing()) t.post();
    const int colPrezzo = t.fieldIndex(S("PREZZOUNITARIO"));
    const int colDescr = t.fieldIndex(S("DESCRIZIONE"));
    const int colCodice = t.fieldIndex(S("CODICEARTICOLO"));
    const int colEst = t.fieldIndex(S("ESTENSIONECODICE"));
    // ESTENSIONECODICE may be absent: valore answers an empty string for column -1, which the
    // COALESCE in classe matches to articles without an extension.
    if (colPrezzo < 0 || colDescr < 0 || colCodice < 0) return;
    auto valore = [&t](int r, int c) { return c < 0 ? QString() : t.rowValue(r, c).toString(); };
    auto classe = [&](int r) {
        ImpostaIstruzione(q,
                          S("SELECT CLASSIFICAZIONE1 FROM ANAMAG WHERE CODICE = :CODICE "
                            "AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                          {{S("CODICE"), valore(r, colCodice)}, {S("ESTENSIONE"), valore(r, colEst)}});
        q.open();
        const QString c = q.eof() ? QString() : testo(q, "CLASSIFICAZIONE1").trimmed();
        q.close();
        return c;
    };
    // A phrase is missing at the cursor when its first line is not empty and
    // the row there (if any) shows something else.
    auto manca = [&](const QStringList& frase, int cursore) {
        // Only the first line decides, so a phrase whose later lines were changed by hand still
        // counts as present.
        if (frase.isEmpty() || frase.first().isEmpty()) return false;
        return cursore >= t.recordCount() || valore(cursore, colDescr) != frase.first();
    };
    // Puts the phrase's lines before the cursor's row (appending when past
    // the last); the cursor ends on the first of them.
    auto inserisci = [&](const QStringList& frase, int cursore) {
        // The lines go in last to first at the same cursor, each pushing down the ones before it:
        // "A", "B" at 3 puts B at 3, then A at 3 and B at 4. When the cursor is just past the last
        // row, the first turn appends and the others insert before it.
        for (int i = int(frase.size()) - 1; i >= 0; --i) {
            if (cursore >= t.recordCount()) {
                s.NuovaRiga();
            } else {
                t.moveTo(cursore);
                s.InserimentoRiga();
            }
            if (!t.isEditing()) t.edit();
            t.fieldByName(S("DESCRIZIONE")).setValue(frase[i]);
            t.post();
        }
    };
    // Past the phrase's lines standing from the cursor on.
    auto oltre = [&](const QStringList& frase, int cursore) {
        for (const QString& l : frase) {
            if (cursore >= t.recordCount() || valore(cursore, colDescr) != l) break;
            ++cursore;
        }
        return cursore;
    };
    // Each phrase is looked for right after the gift row, the second one
    // after the first one's lines, so that no row after a gift is passed
    // over.
    auto giro = [&](bool scrivi) {
        bool mancante = false;
        // The count is read again at each turn because giro(true) makes the table grow.
        for (int c = 0; c < t.recordCount(); ++c) {
            if (!omaggio(t.rowValue(c, colPrezzo).toDouble())) continue;
            const QString cl = classe(c);
            int dopo = c + 1;
            for (const auto& [frase, lista] : {std::pair{&p, &lp}, std::pair{&pNon, &lq}}) {
                // The row's trimmed class must equal one line of the list exactly.
                if (!lista->isEmpty() && !lista->contains(cl)) continue;
                if (manca(*frase, dopo)) {
                    mancante = true;
                    // The dry pass leaves dopo where it is, so the second phrase is tested at the
                    // same position.
                    if (!scrivi) continue;
                    inserisci(*frase, dopo);
                }
                dopo = oltre(*frase, dopo);
            }
            // Resumes after the phrases: a gift at row 2 with two lines after it gives dopo 5, c
            // becomes 4 and the loop goes on at 5.
            c = dopo - 1;
        }
        return mancante;
    };
    if (!giro(false)) return;
    if (plat::messageDlg(S("Riporto le frasi per gli omaggi?"), plat::MsgType::Confirmation, plat::mbYesNo, 0, s.Genitore) !=
        plat::mrYes)
        return;
    giro(true);
    if (t.recordCount() > 0) t.moveTo(0);
}

} // namespace warf
