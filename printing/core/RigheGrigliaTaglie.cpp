#include "printing/core/RigheGrigliaTaglie.h"

#include <cmath>
#include <map>
#include <tuple>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/print/SessioneStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Pieces as a slot prints them; empty for none.
QString pezziSlot(double q, TPezziSlotGriglia modo)
{
    if (modo == TPezziSlotGriglia::ParteIntera) {
        const double intera = std::trunc(q);
        return intera == 0 ? QString() : QString::number(qint64(intera));
    }
    return q == 0 ? QString() : FormattaNumeroFormato(QStringLiteral("0.####"), q);
}

QStringList colonneRighe(const TableDecl& righe)
{
    QStringList l;
    for (const ColumnDecl& d : righe.columns)
        if (d.name != QLatin1String("TAGLIA")) l << d.name;
    return l;
}

bool haColonna(const TableDecl& t, const char* nome)
{
    for (const ColumnDecl& d : t.columns)
        if (d.name == QLatin1String(nome)) return true;
    return false;
}

} // namespace

int InizioTipoCartone(int modo)
{
    switch (modo) {
    case 1: return 10;
    case 2: case 3: return 13;
    case 4: return 17;
    case 5: return 0;
    default: return 16;
    }
}

bool ScriviRigheGrigliaTaglie(TTabXForm* ctx, TSessioneStampa& s, const QString& righeDocumento, qint64 id,
                              const TableDecl& righe, int inizio, const TPoliticaRigheGriglia& p)
{
    const QString R = checkedIdentifier(righeDocumento);
    // A row without carton code is of the empty carton type. The position
    // is one of InizioTipoCartone's.
    const QString tipoCartone = inizio > 0 ? QStringLiteral("COALESCE(SUBSTRING(R.CODICECARTONE FROM %1), '')").arg(inizio)
                                           : QStringLiteral("CAST(NULL AS VARCHAR(30))");
    const QString estensione = p.EstensioneNullaAbbinata
                                   ? QStringLiteral("COALESCE(A.ESTENSIONE, '0') = COALESCE(R.ESTENSIONECODICE, '0')")
                                   : QStringLiteral("A.ESTENSIONE = R.ESTENSIONECODICE");
    const QString ordine = p.Ordine == TOrdineRigheGriglia::PrimaRiga
                               ? QStringLiteral("PRIMA")
                               : QStringLiteral("CODICEARTICOLO, CASE WHEN TIPOCARTONE = '' THEN 1 ELSE 0 END, TIPOCARTONE, PRIMA");
    const bool conPrezzo = p.Prezzo != TPrezzoRigheGriglia::Nessuno && haColonna(righe, "PREZZOUNITARIO");
    try {
        if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
        // The pieces of the document by article, carton type and size, read
        // once: a slot sums every row of its article, whatever its line.
        std::map<std::tuple<QString, QString, QString>, double> perTaglia;
        {
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("SELECT R.CODICEARTICOLO, %1 AS TIPOCARTONE, R.ESTENSIONECODICE, SUM(R.QUANTITAINCIFRE) AS Q "
                                    "FROM %2 R WHERE R.CODICEDOCUMENTO = :ID GROUP BY 1, 2, 3")
                         .arg(tipoCartone, R));
            q.setParam(QStringLiteral("ID"), id);
            for (q.execQuery(); !q.eof(); q.next())
                perTaglia[{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()}] +=
                    q.field(3).asFloat();
            q.close();
        }
        // The sizes of an operative set, read once per set.
        plat::Statement setTaglie(&ctx->IBDatabase1, &ctx->IBTransaction1);
        setTaglie.setSql(QStringLiteral("SELECT DESCRIZIONE1, DESCRIZIONE2 FROM TAGLIEOPERATIVE WHERE CODICE = :C ORDER BY NRIGA"));
        std::map<QString, std::vector<TTagliaOperativa>> set;
        auto taglieDi = [&](const QString& codice) -> const std::vector<TTagliaOperativa>& {
            auto it = set.find(codice);
            if (it != set.end()) return it->second;
            std::vector<TTagliaOperativa> v;
            setTaglie.setParam(QStringLiteral("C"), codice);
            for (setTaglie.execQuery(); !setTaglie.eof(); setTaglie.next())
                v.push_back({setTaglie.field(1).asString(), setTaglie.field(0).asString()});
            setTaglie.close();
            return set.emplace(codice, std::move(v)).first->second;
        };

        plat::Statement g(&ctx->IBDatabase1, &ctx->IBTransaction1);
        g.setSql(QStringLiteral(
                     "SELECT * FROM (SELECT %1 AS TIPOCARTONE, R.CODICEARTICOLO, R.DESCRIZIONE, A.DESCRIZIONE2, A.CODICEPRECEDENTE, "
                     "A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2, SUM(R.QUANTITAINCIFRE) AS PEZZI, MIN(R.ESTENSIONECODICE) AS MINIMA, "
                     "MAX(R.ESTENSIONECODICE) AS MASSIMA, CAST(LIST(DISTINCT COALESCE(A.CLASSIFICAZIONE5, ''), ',') AS VARCHAR(2000)) AS SETS, "
                     "SUM(R.IMPORTO) AS IMPORTO, MIN(R.NRIGA) AS PRIMA "
                     "FROM %2 R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND %3 "
                     "WHERE R.CODICEDOCUMENTO = :ID "
                     "GROUP BY 1, R.CODICEARTICOLO, R.DESCRIZIONE, A.DESCRIZIONE2, A.CODICEPRECEDENTE, A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2) "
                     "ORDER BY %4")
                     .arg(tipoCartone, R, estensione, ordine));
        g.setParam(QStringLiteral("ID"), id);
        g.execQuery();
        TScritturaStampa ins(s, righe, colonneRighe(righe), false);
        int n = 0;
        static const std::vector<TTagliaOperativa> nessuna;
        while (!g.eof()) {
            const QString articolo = g.fieldByName(QStringLiteral("CODICEARTICOLO")).asString().trimmed();
            const QString cartone = g.fieldByName(QStringLiteral("TIPOCARTONE")).asString().trimmed();
            QString elenco = g.fieldByName(QStringLiteral("SETS")).asString();
            // One empty set among the rows' is no set at all.
            if (elenco.trimmed().isEmpty()) elenco.clear();
            const QString setUnico = elenco.contains(QLatin1Char(',')) ? QString() : elenco.trimmed();
            const TGrigliaTaglie griglia =
                ComponiGrigliaTaglie(articolo, g.fieldByName(QStringLiteral("MINIMA")).asString(),
                                     g.fieldByName(QStringLiteral("MASSIMA")).asString(), elenco,
                                     setUnico.isEmpty() ? nessuna : taglieDi(setUnico), *p.Taglie);
            for (const QString& a : griglia.Avvisi) Avviso(a);
            if (!griglia.Riuscita) {
                g.close();
                s.Annulla();
                return false;
            }
            ++n;
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
            ins.ImpostaTalQuale(QStringLiteral("NRIGA"), n);
            ins.Imposta(QStringLiteral("CODICEARTICOLO"), articolo);
            for (const char* c : {"DESCRIZIONE", "DESCRIZIONE2", "CODICEPRECEDENTE", "CLASSIFICAZIONE1", "CLASSIFICAZIONE2"})
                ins.Imposta(QString::fromLatin1(c), g.fieldByName(QString::fromLatin1(c)).v);
            for (size_t i = 0; i < griglia.Slot.size(); ++i) {
                const TSlotTaglia& sl = griglia.Slot[i];
                if (sl.Vuoto()) continue;
                const QString num = QStringLiteral("%1").arg(int(i + 1), 2, 10, QLatin1Char('0'));
                ins.Imposta(QStringLiteral("TAGLIA") + num, sl.Etichetta);
                const auto it = perTaglia.find({articolo, cartone, sl.Codice});
                const QString q = pezziSlot(it == perTaglia.end() ? 0 : it->second, p.Pezzi);
                if (!q.isEmpty()) ins.Imposta(QStringLiteral("T") + num, q);
            }
            const double totale = g.fieldByName(QStringLiteral("PEZZI")).asFloat();
            const qint64 arrotondato = qint64(Arrotonda(0, totale));
            ins.Imposta(QStringLiteral("TOTALEPEZZI"), QString::number(arrotondato));
            if (p.Ubicazioni) ins.Imposta(QStringLiteral("UBICAZIONI"), p.Ubicazioni(articolo));
            if (conPrezzo) {
                const plat::Value importo = g.fieldByName(QStringLiteral("IMPORTO"));
                if (!importo.isNull()) {
                    if (p.Prezzo == TPrezzoRigheGriglia::SuiPezzi && totale != 0)
                        ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), ArrotondaMetaPari(3, importo.asFloat() / totale));
                    else if (p.Prezzo == TPrezzoRigheGriglia::SuiPezziArrotondati && arrotondato != 0)
                        ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), Arrotonda(3, importo.asFloat() / double(arrotondato)));
                    ins.ImpostaTalQuale(QStringLiteral("IMPORTO"), importo.asFloat());
                }
            }
            // Without carton types the column stays NULL; the group of the
            // rows without carton code prints an empty type.
            if (inizio > 0) {
                if (cartone.isEmpty() && !p.CartoneVuotoNullo) ins.ImpostaTalQuale(QStringLiteral("TIPOCARTONE"), QStringLiteral(""));
                else ins.Imposta(QStringLiteral("TIPOCARTONE"), cartone);
            }
            ins.Esegui();
            g.next();
        }
        g.close();
        s.Conferma();
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il popolamento della  tabella righe di appoggio per la stampa:") +
               QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        try {
            s.Annulla();
        } catch (const std::exception&) {
        }
        return false;
    }
    return true;
}

} // namespace warf
