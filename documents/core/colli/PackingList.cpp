/*
 * Keeps an article's packing-list text, a run of ';'-ended entries such as "1=5;D=30x40;P=2,5;",
 * and turns it into database rows. In that text a carton entry gives carton number and pieces, and
 * the D and P entries after it carry that carton's dimensions and weight. The editing helpers
 * change the text in memory without touching the database. The save parses every article's text
 * first, then replaces the contents of the document's live cartons in one transaction, so a
 * malformed text stops it before anything is deleted. Statement text and parameters are kept
 * beside the calls so that a failure can be logged with them.
 */
#include "documents/core/colli/PackingList.h"

#include <QSet>
#include <map>
#include <utility>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

QString testoDi(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Accepts either decimal mark by turning points into commas before the conversion: "2.5" and "2,5"
// both reach it as "2,5". Blank text is refused.
bool numero(QString t, double& v)
{
    t = t.trimmed();
    if (t.isEmpty()) return false;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return plat::strToFloat(t, v);
}

// The whole trimmed text must be an integer; on failure v is left at 0, so callers must test the
// result.
bool intero(const QString& t, qint64& v)
{
    bool ok = false;
    v = t.trimmed().toLongLong(&ok);
    return ok;
}

// Runs inside error handling, so it must not throw on a failed rollback: the transaction is then
// forcibly ended and the caller can still report the first error.
void annulla(plat::Transaction& tr)
{
    try {
        if (tr.inTransaction()) tr.rollback();
    } catch (const std::exception&) {
        tr.forceEnd();
    }
}

} // namespace

QString TestoInfoPackingListTroppoLunga()
{
    return QStringLiteral("Attenzione: informazioni packing list oltre %1 caratteri").arg(kLunghezzaInfoPackingList);
}

// Parses left to right, attaching each D or P entry to the last carton read. Blank text succeeds
// with no entries. On failure the offending entry goes to errata, if given, and voci keeps what
// was read before it, so it should be used only after true.
bool LeggiInfoPackingList(const QString& testo, std::vector<TVocePkList>& voci, QString* errata)
{
    voci.clear();
    const QStringList voce = testo.trimmed().split(QLatin1Char(';'));
    for (const QString& grezza : voce) {
        const QString v = grezza.trimmed();
        if (v.isEmpty()) continue;
        auto sbagliata = [&] {
            if (errata) *errata = v;
            return false;
        };
        // An argument is recognised by its capital letter anywhere in the entry, D being tested
        // before P. One that comes before any carton has nothing to attach to and is skipped
        // without an error.
        if (v.contains(QLatin1Char('D'))) {
            if (voci.empty()) continue;
            // mid(2) drops the "D=" prefix; longer dimensions are cut to the limit, not refused.
            voci.back().Dimensioni = v.mid(2).left(kLunghezzaDimensioniPkList);
        } else if (v.contains(QLatin1Char('P'))) {
            if (voci.empty()) continue;
            double peso = 0;
            if (!numero(v.mid(2), peso) || peso < 0) return sbagliata();
            voci.back().ConPeso = true;
            voci.back().Peso = peso;
        } else {
            const qsizetype uguale = v.indexOf(QLatin1Char('='));
            // Refuses both an entry without '=' and one with nothing before it, such as "=5".
            if (uguale <= 0) return sbagliata();
            TVocePkList n;
            n.Progressivo = v.left(uguale).trimmed();
            qint64 p = 0, q = 0;
            if (!intero(n.Progressivo, p) || !intero(v.mid(uguale + 1), q) || q < 0) return sbagliata();
            // Rewrites the number in plain form, so "01" becomes "1" and matches the carton keys
            // the save builds with QString::number.
            n.Progressivo = QString::number(p);
            n.Quantita = double(q);
            voci.push_back(n);
        }
    }
    return true;
}

// Carton 2 with 5 pieces, "30x40" and an empty weight gives "2=5;D=30x40;". The closing ';' lets
// further entries be appended directly.
QString ComponiInfoPackingList(const QString& progressivo, const QString& quantita, const QString& dimensioni,
                               const QString& peso)
{
    QString t = progressivo + QLatin1Char('=') + quantita + QLatin1Char(';');
    if (!dimensioni.isEmpty()) t += QStringLiteral("D=") + dimensioni + QLatin1Char(';');
    if (!peso.isEmpty()) t += QStringLiteral("P=") + peso + QLatin1Char(';');
    return t;
}

namespace {

// Without an '=' the whole entry is returned as its key.
QString chiaveVoce(const QString& voce) { return voce.section(QLatin1Char('='), 0, 0).trimmed(); }
bool vocaArgomento(const QString& chiave) { return chiave == QLatin1String("D") || chiave == QLatin1String("P"); }

} // namespace

// Adds one piece to the carton unless the pieces over all cartons already reach richiesti. With
// "1=2;D=30x40;2=1;", carton "2" and 4 required, the total is 3 and the text becomes
// "1=2;D=30x40;2=2;"; with 3 required it returns false and the text is unchanged.
bool AggiungiPezzoInfoPackingList(QString& testo, const QString& progressivo, qint64 richiesti)
{
    QStringList voci = testo.split(QLatin1Char(';'));
    qint64 totale = 0;
    int propria = -1;
    // The ';' at the end yields an empty last element, which ends the loop; it stays in the list
    // so that join puts the ';' back.
    for (int i = 0; i < voci.size() && !voci[i].isEmpty(); ++i) {
        const QString chiave = chiaveVoce(voci[i]);
        if (vocaArgomento(chiave)) continue;
        bool ok = false;
        const qint64 n = voci[i].section(QLatin1Char('='), 1).trimmed().toLongLong(&ok);
        if (ok) totale += n;
        if (propria < 0 && chiave == progressivo) propria = i;
    }
    if (totale >= richiesti) return false;
    if (propria < 0) {
        // A carton not yet in the text starts with one piece; this relies on the text being empty
        // or ending with ';'.
        testo += progressivo + QStringLiteral("=1;");
        return true;
    }
    bool ok = false;
    const qint64 n = voci[propria].section(QLatin1Char('='), 1).trimmed().toLongLong(&ok);
    if (ok) voci[propria] = progressivo + QLatin1Char('=') + QString::number(n + 1);
    testo = voci.join(QLatin1Char(';'));
    return true;
}

// Replaces the carton's D or P value or inserts it. For carton "1", key D and value "30x40",
// "1=2;P=3;2=1;" becomes "1=2;D=30x40;P=3;2=1;". A carton the text lacks leaves it unchanged.
QString ImpostaArgomentoInfoPackingList(const QString& testo, const QString& progressivo, QChar chiave,
                                        const QString& valore)
{
    QStringList voci = testo.split(QLatin1Char(';'));
    int collo = -1;
    for (int i = 0; i < voci.size() && !voci[i].isEmpty(); ++i) {
        const QString k = chiaveVoce(voci[i]);
        if (!vocaArgomento(k) && k == progressivo) {
            collo = i;
            break;
        }
    }
    if (collo < 0) return testo;
    const QString voce = QString(chiave) + QLatin1Char('=') + valore;
    // Stops at the next carton entry, so an argument belonging to another carton is never
    // overwritten.
    for (int i = collo + 1; i < voci.size() && !voci[i].isEmpty() && vocaArgomento(chiaveVoce(voci[i])); ++i)
        if (chiaveVoce(voci[i]) == QString(chiave)) {
            voci[i] = voce;
            return voci.join(QLatin1Char(';'));
        }
    voci.insert(collo + 1, voce);
    return voci.join(QLatin1Char(';'));
}

// Works in the caller's transaction and neither commits nor catches: the caller must do both. sql
// and par are left describing the last statement tried, for its error report. Returns the number
// of content rows deleted; the cartons themselves stay.
qint64 CancellaContenutiCartoni(plat::Database& db, plat::Transaction& tr, qint64 idDoc, const QString& lineaDoc,
                                bool soloVivi, QString& sql, ParametriSql& par)
{
    std::vector<qint64> colli;
    {
        plat::Statement s(&db, &tr);
        sql = QStringLiteral("SELECT ID FROM PKLISTCOLLI WHERE IDDOC = :IDDOC AND LINEADOC = :LINEADOC");
        // A null ANNULLATO counts as live, hence the two tests.
        if (soloVivi) sql += QStringLiteral(" AND (ANNULLATO IS NULL OR ANNULLATO = 0)");
        par = {{QStringLiteral("IDDOC"), idDoc}, {QStringLiteral("LINEADOC"), lineaDoc}};
        ImpostaIstruzione(s, sql, par);
        for (s.execQuery(); !s.eof(); s.next()) colli.push_back(s.field(0).asInt64());
        s.close();
    }
    plat::Statement del(&db, &tr);
    sql = QStringLiteral("DELETE FROM PKLISTARTICOLI WHERE IDCOLLO = :IDCOLLO");
    del.setSql(sql);
    qint64 cancellati = 0;
    for (qint64 collo : colli) {
        par = {{QStringLiteral("IDCOLLO"), collo}};
        del.setParamAt(0, collo);
        del.execute();
        cancellati += del.rowsAffected();
    }
    return cancellati;
}

// Returns false with nothing changed for an empty list, a bad document key or an unreadable text.
// When articles are given but all their texts are blank, the live cartons' contents are still
// deleted and the result is true with a count of 0.
bool SalvaContenutoPackingList(TTabXForm* ctx, plat::Transaction& tr, const QString& idDoc, const QString& lineaDoc,
                               const std::vector<TArticoloPkList>& articoli, int& articoliSalvati)
{
    articoliSalvati = 0;
    if (articoli.empty()) return false;
    qint64 id = 0;
    if (!intero(idDoc, id) || lineaDoc.size() > 10) {
        Errore(QStringLiteral("Errore interno durante il salvataggio dei dati di packing list"));
        return false;
    }

    // Every text read before anything is written; an article once.
    struct Da {
        // Points into the caller's vector, which must stay unchanged until the save ends.
        const TArticoloPkList* articolo;
        std::vector<TVocePkList> voci;
    };
    std::vector<Da> daScrivere;
    QSet<std::pair<QString, QString>> visti;
    visti.reserve(qsizetype(articoli.size()));
    for (const TArticoloPkList& a : articoli) {
        // Tested before the duplicate check, so a blank text doesn't hide a later row of the same
        // article that has data.
        if (a.Info.trimmed().isEmpty()) continue;
        const qsizetype prima = visti.size();
        visti.insert({a.Codice, a.Estensione});
        // An unchanged size means the article and extension were already seen: the first text
        // wins.
        if (visti.size() == prima) continue;
        Da d{&a, {}};
        QString errata;
        if (!LeggiInfoPackingList(a.Info, d.voci, &errata)) {
            Avviso(QStringLiteral("Attenzione: informazioni packing list non valide per l'articolo ") + a.Codice +
                   QStringLiteral(" (\"") + errata + QStringLiteral("\")") + QLatin1Char('\r') +
                   QStringLiteral("correggere e rifare il salvataggio"));
            return false;
        }
        daScrivere.push_back(std::move(d));
    }

    const QString vivi = QStringLiteral("IDDOC = :IDDOC AND LINEADOC = :LINEADOC AND (ANNULLATO IS NULL OR ANNULLATO = 0)");
    QString sql;
    ParametriSql par;
    bool cancellati = false;
    try {
        // Work pending on the transaction is committed first, so a rollback below undoes this save
        // alone.
        if (tr.inTransaction()) tr.commit();
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        // The document's live cartons by progressive.
        std::map<QString, qint64> colli;
        ImpostaIstruzione(s, QStringLiteral("SELECT PROGINCOLLIDOC, ID FROM PKLISTCOLLI WHERE ") + vivi +
                                 QStringLiteral(" ORDER BY PROGINCOLLIDOC, ID"),
                          {{QStringLiteral("IDDOC"), id}, {QStringLiteral("LINEADOC"), lineaDoc}});
        // try_emplace keeps the first row of each progressive; with the ordering by ID, that is
        // the lowest ID when two live cartons share a number.
        for (s.execQuery(); !s.eof(); s.next())
            colli.try_emplace(QString::number(s.field(0).asInt64()), s.field(1).asInt64());
        s.close();

        // The former contents found through each live carton's own rows (a
        // condition "IDCOLLO IN (SELECT ...)" would read the contents of
        // every document).
        sql = QStringLiteral("MERGE INTO PKLISTARTICOLI A USING (SELECT ID FROM PKLISTCOLLI WHERE ") + vivi +
              QStringLiteral(") C ON A.IDCOLLO = C.ID WHEN MATCHED THEN DELETE");
        par = {{QStringLiteral("IDDOC"), id}, {QStringLiteral("LINEADOC"), lineaDoc}};
        ImpostaIstruzione(s, sql, par);
        s.execute();
        // From here a failure comes from the writing stage, which selects the other error message.
        cancellati = true;

        plat::Statement ins(&ctx->IBDatabase1, &tr);
        sql = QStringLiteral("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, ESTENSIONE, QUANTITA, DIMENSIONI, PESO) "
                             "VALUES (GEN_ID(IDPKLISTARTICOLICOUNTER, 1), :IDCOLLO, :ARTICOLO, :ESTENSIONE, :QUANTITA, "
                             ":DIMENSIONI, :PESO)");
        ins.setSql(sql);
        for (const Da& d : daScrivere) {
            // Counts articles, not rows: one split over three cartons adds 1.
            ++articoliSalvati;
            for (const TVocePkList& v : d.voci) {
                QVariant collo;
                if (auto c = colli.find(v.Progressivo); c != colli.end()) {
                    collo = c->second;
                } else {
                    // A row without a carton would belong to no document: it
                    // is not written, and the user is asked to correct it.
                    Avviso(QStringLiteral("Attenzione: durante il salvataggio è stato rilevato l'utilizzo di un collo non "
                                          "previsto:") +
                           QLatin1Char('\r') + QStringLiteral("collo ") + v.Progressivo + QStringLiteral(" per ") +
                           QStringLiteral("l'articolo ") + d.articolo->Codice + QLatin1Char('\r') +
                           QStringLiteral("correggere e rifare il salvataggio"));
                    // Only this entry is left out; the others are still written and committed, and
                    // the function still returns true.
                    continue;
                }
                QString dimensioni = v.Dimensioni;
                // The stored dimensions carry an acute accent in place of each apostrophe.
                dimensioni.replace(QLatin1Char('\''), QChar(0x00B4));
                // Missing extension, dimensions and weight are stored as NULL; ConPeso keeps a
                // typed weight of 0 distinct from no weight. The order must follow the marks in
                // the INSERT.
                par = {{QStringLiteral("IDCOLLO"), collo},
                       {QStringLiteral("ARTICOLO"), d.articolo->Codice},
                       {QStringLiteral("ESTENSIONE"), d.articolo->Estensione.isEmpty() ? QVariant() : QVariant(d.articolo->Estensione)},
                       {QStringLiteral("QUANTITA"), v.Quantita},
                       {QStringLiteral("DIMENSIONI"), dimensioni.isEmpty() ? QVariant() : QVariant(dimensioni)},
                       {QStringLiteral("PESO"), v.ConPeso ? QVariant(v.Peso) : QVariant()}};
                // Bound by position, the marks in the order of `par`.
                for (size_t i = 0; i < par.size(); ++i) ins.setParamAt(int(i), par[i].second);
                ins.execute();
            }
        }
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        SalvaErroreSql(sql, par);
        annulla(tr);
        // The rollback removed whatever had been counted.
        articoliSalvati = 0;
        Errore(TestoErrore(cancellati ? QStringLiteral("Errore interno durante il salvataggio dei dati")
                                      : QStringLiteral("Errore interno durante il salvataggio dei dati di packing list"),
                           testoDi(e)));
        return false;
    }
}

} // namespace warf
