/*
 * Provides the steps shared by the tools that rework a warehouse's openings: finding out whether a
 * period's progressives are free of other users' changes, zeroing them, listing its articles,
 * recomputing these and comparing a closing with its counterparts. The lists filled by
 * ArticoliDelPeriodo have the form RicalcolaArticoli expects, code and extension at the same
 * index. ControllaProgressiviLiberi works on a transaction of its own, while the article query
 * runs on the one it is given.
 */
#include "inventory/windows/StoricoAperture.h"

#include <algorithm>
#include <cmath>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/ElaborazioneFasi.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

namespace {
const char* const kAzzerati[] = {"QUANTITAPRESENTE", "QACQUISTATA",   "QVENDUTA",        "QALTRICARICHI",
                                  "QALTRISCARICHI",   "QPRECARICATA",  "QPRESCARICATA",   "QUANTITADIFETT",
                                  "ORDINICLI",        "ORDINIFOR",     "ULTIMOPREZZOACQUISTO", "PREZZOMEDIO",
                                  "PREZZOMEDIOPONDERATO", "STATUSNEGATIVITA", "QNOECOMMERCECLI", "QNOECOMMERCEFOR"};
} // namespace

QString TestoAzzeramentoProgressivi()
{
    // The columns of the table above go to 0, the two dates to NULL since a date has no zero. The
    // caller binds MAG and IDAP.
    QStringList set;
    for (const char* c : kAzzerati) set << QString::fromLatin1(c) + QStringLiteral(" = 0");
    set << QStringLiteral("ULTIMADATAACQUISTO = NULL") << QStringLiteral("ULTIMADATAVENDITA = NULL");
    return QStringLiteral("UPDATE PROGMAG SET ") + set.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP");
}

void ControllaProgressiviLiberi(plat::Database& db, int magazzino, int idApertura)
{
    // Read committed without record versions and without waiting: a row
    // whose last change is another live transaction's stops the read.
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_read"), QStringLiteral("isc_tpb_read_committed"),
                            QStringLiteral("isc_tpb_no_rec_version"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    try {
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :IDAP"));
        s.setParam(QStringLiteral("MAG"), magazzino);
        s.setParam(QStringLiteral("IDAP"), idApertura);
        // COUNT has to visit every row of the period, so a row being changed is met wherever it
        // lies; the number itself is not read.
        s.execQuery();
        s.close();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
    tr.commit();
}

void ArticoliDelPeriodo(plat::Database& db, plat::Transaction& tr, int magazzino, int idApertura, const QDate& inizio,
                        const QDate& fine, QStringList& codici, QStringList& estensioni)
{
    codici.clear();
    estensioni.clear();
    ParametriSql p{{QStringLiteral("MAG"), magazzino}, {QStringLiteral("IDAP"), idApertura},
                   {QStringLiteral("FINE"), fine}};
    QString movimenti = QStringLiteral("SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM MOVMAG "
                                       "WHERE MAGAZZINO = :MAG AND DATA <= :FINE");
    // Clause and parameter are added together: without a start the text has no :INIZIO to bind.
    if (inizio.isValid()) {
        movimenti += QStringLiteral(" AND DATA >= :INIZIO");
        p.push_back({QStringLiteral("INIZIO"), inizio});
    }
    plat::Statement s(&db, &tr);
    // UNION drops duplicates, so an article with a stored row, movements and orders is listed
    // once; COALESCE makes a NULL and an empty extension the same article. ORDER BY 1, 2 sorts the
    // whole union. Order movements are taken without regard to date.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, '') FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                                     "IDAPERTURA = :IDAP UNION ") +
                          movimenti +
                          QStringLiteral(" UNION SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM MOVORD "
                                         "WHERE MAGAZZINO = :MAG ORDER BY 1, 2"),
                      p);
    for (s.execQuery(); !s.eof(); s.next()) {
        // Skipped for both lists, which keeps their indexes in step.
        if (s.field(0).isNull()) continue;
        codici << s.field(0).asString();
        estensioni << s.field(1).asString();
    }
    s.close();
}

bool RicalcolaArticoli(TElaborazioneFasi& f, TRicalcoloProgMag& motore, const QStringList& codici,
                       const QStringList& estensioni)
{
    const qsizetype totale = codici.size();
    // The set path reads the whole period's movements at each call: a large
    // list goes in one call (one scan), a small one article by article with
    // the bar and the cancel between them.
    const bool insieme = TRicalcoloProgMag::InsiemeConviene(totale, 0);
    // The step is the whole list or one article; max keeps it from being 0 on an empty list.
    const qsizetype passo = insieme ? std::max<qsizetype>(1, totale) : 1;
    const auto percorso = insieme ? TRicalcoloProgMag::Percorso::Insieme : TRicalcoloProgMag::Percorso::PerArticolo;
    for (qsizetype i = 0; i < totale; i += passo) {
        const qsizetype n = std::min(passo, totale - i);
        // Asked before the work, so a cancel leaves article i and those after it untouched. With
        // three articles one by one the bar gets 1, 2 and 3 of 3; as a set the loop runs once.
        if (!f.Avanza(i + 1, totale, QStringLiteral("Articolo ") + codici[i] + QLatin1Char(' ') + estensioni[i]))
            return false;
        motore.CalcolaEMemorizzaArticoli(codici.mid(i, n), estensioni.mid(i, n), percorso);
    }
    // A cancel seen at this last step also returns false, though every article has been computed
    // by then.
    return f.Avanza(totale, totale);
}

// Rounding to whole thousandths keeps binary noise from deciding: 1.1 and 1.0 differ by slightly
// more than 0.1 as doubles, but give 100 and count as equal, while 1.101 gives 101 and differs.
bool DifferisconoOltreSoglia(double a, double b) { return std::llround(std::fabs(a - b) * 1000.0) > 100; }

QStringList RigheConfrontoCheck(const ConfrontoCheck& c)
{
    const QString articolo = QStringLiteral("Articolo \"") + c.codice + QStringLiteral("\" (estensione \"") +
                             c.estensione + QStringLiteral("\") ");
    const QString chiusura = QStringLiteral("nel PROGMAG di chiusura ");
    QStringList r;
    // Compares the closing with one counterpart. A missing one gives a single line and ends there;
    // otherwise quantity and price are tested separately. A closing of 5 at 2.00 against 4 at 2.05
    // differs by 1000 and 50 thousandths, so only the quantity line is added.
    auto confronta = [&](const std::optional<ConfrontoCheck::Valori>& altro, const QString& manca, const QString& dove) {
        if (!altro) {
            r << articolo + QStringLiteral("presente ") + chiusura + manca;
            return;
        }
        if (DifferisconoOltreSoglia(c.chiusura.quantita, altro->quantita))
            r << articolo + QStringLiteral("presenta ") + chiusura + QString::fromUtf8("la quantità ") +
                     plat::floatToStr(c.chiusura.quantita) + QStringLiteral(" mentre ") + dove +
                     QString::fromUtf8(" c'è ") + plat::floatToStr(altro->quantita);
        if (DifferisconoOltreSoglia(c.chiusura.prezzo, altro->prezzo))
            r << articolo + QStringLiteral("presenta ") + chiusura + QStringLiteral("il prezzo ") +
                     plat::floatToStr(c.chiusura.prezzo) + QStringLiteral(" mentre ") + dove +
                     QString::fromUtf8(" c'è ") + plat::floatToStr(altro->prezzo);
    };
    confronta(c.movimentoChiusura, QStringLiteral("ma manca il movimento di chiusura"),
              QStringLiteral("nel movimento di chiusura"));
    confronta(c.progressivoApertura, QStringLiteral("ma manca nel PROGMAG di apertura"),
              QStringLiteral("nel PROGMAG di apertura"));
    confronta(c.movimentoApertura, QStringLiteral("ma manca il movimento di apertura"),
              QStringLiteral("nel movimento di apertura"));
    return r;
}

} // namespace warf
