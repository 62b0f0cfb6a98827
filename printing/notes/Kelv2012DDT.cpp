// The size-grid filler of the model KELV2012: one header row, and one line
// per article and carton type with the pieces of each size in the slots of
// the grid (printing/core/GrigliaTaglie), every line on page 1.
#include <QHash>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/GrigliaTaglie.h"
#include "printing/core/LetturaStampa.h"
#include "printing/notes/StDDTForm.h"
#include "printing/notes/TabelleStampaDDT.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

QString indirizzo(const QVariantMap& m)
{
    const QString via = testo(m, "INDIRIZZO"), civico = testo(m, "NUMEROCIVICO");
    return civico.isEmpty() ? via : via + QStringLiteral(", ") + civico;
}

// Where the carton type starts in the carton code, by serial composition
// mode; 0: the mode has none.
int inizioTipoCartone(int modo)
{
    switch (modo) {
    case 1: return 10;
    case 2: case 3: return 13;
    case 4: return 17;
    case 5: return 0;
    default: return 16;
    }
}

// Pieces as the grid prints them: a whole number, or its decimals.
QString pezzi(double q) { return FormattaNumeroFormato(QStringLiteral("0.####"), q); }

const QStringList& colonneTestata()
{
    static const QStringList c = [] {
        QStringList l;
        for (const ColumnDecl& d : TabellaStDDT2Testate().columns) l << d.name;
        return l;
    }();
    return c;
}

const QStringList& colonneRighe()
{
    static const QStringList c = [] {
        QStringList l;
        for (const ColumnDecl& d : TabellaStDDT2Righe().columns)
            if (d.name != QLatin1String("TAGLIA")) l << d.name;
        return l;
    }();
    return c;
}

} // namespace

bool TStDDTForm::PopolaTabelleKelv2012()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // 1. The session.
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    const qint64 id = IdDocumento.toLongLong();
    const bool clienti = TipoCliFor != QLatin1String("F");

    // 2.-3. The header row.
    bool testataOk = true;
    try {
        const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                                 QStringLiteral(" WHERE ID = :ID"),
                                        {{QStringLiteral("ID"), id}});
        auto per = [&](const char* tabella, const QVariant& valore) {
            if (valore.toString().trimmed().isEmpty()) return QVariantMap();
            return LeggiRiga(ctx, QStringLiteral("SELECT * FROM %1 WHERE CODICE = :K").arg(QLatin1String(tabella)),
                             {{QStringLiteral("K"), valore}});
        };
        const QVariantMap parte = clienti ? per("CLIENTI", t.value(QStringLiteral("CODICECLIENTE")))
                                          : per("FORNITO", t.value(QStringLiteral("CODICEFORNITORE")));
        const QVariantMap intestatario = per("CLIENTI", t.value(QStringLiteral("CODICEINTESTATARIOFATT")));
        const bool conIntestatario = !testo(t, "CODICEINTESTATARIOFATT").isEmpty();
        const QVariantMap ag = clienti ? per("AGENTI", t.value(QStringLiteral("AGENTE"))) : QVariantMap();

        TScritturaStampa ins(s, TabellaStDDT2Testate(), colonneTestata(), true);
        // The values kept as read (no quote change), cut to their column.
        auto comeLetto = [&](const char* col, const QVariant& v) {
            for (const ColumnDecl& c : TabellaStDDT2Testate().columns)
                if (c.name == QLatin1String(col)) ins.ImpostaTalQuale(c.name, ValoreStampa(v, c, false));
        };
        ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
        ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
        ins.Imposta(QStringLiteral("NDOCUMENTO"), t.value(QStringLiteral("NDOCUMENTO")));
        comeLetto("DATADOCUMENTO", t.value(QStringLiteral("DATADOCUMENTO")));
        ins.Imposta(QStringLiteral("NOTE1"), t.value(QStringLiteral("NOTE")));
        ins.Imposta(QStringLiteral("DESCRIZIONEVETTORE"), per("VETTORI", t.value(QStringLiteral("VETTORE"))).value(QStringLiteral("DESCRIZIONE")));
        ins.Imposta(QStringLiteral("CAUSALETRASPORTO"),
                    per("CAUTRAS", t.value(QStringLiteral("CAUSALETRASPORTO"))).value(QStringLiteral("DESCRIZIONE")));
        comeLetto("DATAINIZIOTRASP", t.value(QStringLiteral("DATAINIZIOTRASP")));
        comeLetto("ORAINIZIOTRASP", t.value(QStringLiteral("ORAINIZIOTRASP")));
        comeLetto("TRASPORTOACURA", t.value(QStringLiteral("TRASPORTOACURA")));
        ins.Imposta(QStringLiteral("PORTO"), per("PORTO", t.value(QStringLiteral("PORTO"))).value(QStringLiteral("DESCRIZIONE")));
        comeLetto("PESO", t.value(QStringLiteral("PESO")));
        ins.ImpostaTalQuale(QStringLiteral("COLLI"), t.value(QStringLiteral("COLLI")).isNull() ? 0 : t.value(QStringLiteral("COLLI")).toInt());
        comeLetto("ASPETTOBENI", t.value(QStringLiteral("ASPETTOBENI")));
        comeLetto("OPERATORE", t.value(QStringLiteral("OPERATORE")));
        ins.Imposta(QStringLiteral("OPERATOREDESCRIZIONE"),
                    per("OPERATOR", t.value(QStringLiteral("OPERATORE"))).value(QStringLiteral("DESCRIZIONE")));
        if (clienti) ins.Imposta(QStringLiteral("CODICECLIENTE"), t.value(QStringLiteral("CODICECLIENTE")));
        else ins.Imposta(QStringLiteral("CODICEFORNITORE"), t.value(QStringLiteral("CODICEFORNITORE")));
        ins.Imposta(QStringLiteral("PI"), parte.value(QStringLiteral("PI")));
        const QVariantMap& nome = conIntestatario ? intestatario : parte;
        ins.Imposta(QStringLiteral("RAGSOC"), nome.value(QStringLiteral("RAGSOC")));
        ins.Imposta(QStringLiteral("INDIRIZZO"), indirizzo(nome));
        for (const char* c : {"CAP", "CITTA", "PROVINCIA", "NAZIONE"}) ins.Imposta(QString::fromLatin1(c), nome.value(QString::fromLatin1(c)));
        if (conIntestatario) {
            ins.Imposta(QStringLiteral("RAGSOCDEST"), parte.value(QStringLiteral("RAGSOC")));
            ins.Imposta(QStringLiteral("INDIRIZZODEST"), indirizzo(parte));
            for (const char* c : {"CAP", "CITTA", "PROVINCIA", "NAZIONE"})
                ins.Imposta(QString::fromLatin1(c) + QStringLiteral("DEST"), parte.value(QString::fromLatin1(c)));
        }
        ins.Imposta(QStringLiteral("SERDOC"), t.value(QStringLiteral("SERDOC")));
        comeLetto("CODICEPAGAMENTO", t.value(QStringLiteral("CODICEPAGAMENTO")));
        ins.Imposta(QStringLiteral("DESCRIZIONEPAGAMENTO"),
                    per("PAGAMENT", t.value(QStringLiteral("CODICEPAGAMENTO"))).value(QStringLiteral("DESCRIZIONE")));
        if (clienti) {
            comeLetto("CODICEAGENTE", t.value(QStringLiteral("AGENTE")));
            ins.Imposta(QStringLiteral("DESCRIZIONEAGENTE"), ag.value(QStringLiteral("DESCRIZIONE")));
        }
        comeLetto("TELEFONO1", parte.value(QStringLiteral("TELEFONO1")));
        comeLetto("EMAIL", parte.value(QStringLiteral("EMAIL")));
        if (!Carico) comeLetto("INFO3", t.value(QStringLiteral("INFO3")));
        ins.Esegui();
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il popolamento della tabella testate di appoggio per la stampa:") +
               QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        testataOk = false;
    }

    // 4. The groups, and the pieces of the note by article, carton type and size.
    const int inizio = inizioTipoCartone(dm->ModuloMagazzino->ValoreStdCompSeriali());
    const QString R = checkedIdentifier(TabellaRigheDocumento);
    const QString tipoCartone = inizio > 0 ? QStringLiteral("SUBSTRING(R.CODICECARTONE FROM %1)").arg(inizio)
                                           : QStringLiteral("CAST(NULL AS VARCHAR(30))");
    try {
        if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
        std::map<std::tuple<QString, QString, QString>, double> perTaglia;
        {
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("SELECT R.CODICEARTICOLO, %1 AS TIPOCARTONE, R.ESTENSIONECODICE, SUM(R.QUANTITAINCIFRE) AS Q "
                                    "FROM %2 R WHERE R.CODICEDOCUMENTO = :ID GROUP BY 1, 2, 3")
                         .arg(tipoCartone, R));
            q.setParam(QStringLiteral("ID"), id);
            q.execQuery();
            while (!q.eof()) {
                perTaglia[{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()}] +=
                    q.field(3).asFloat();
                q.next();
            }
            q.close();
        }
        std::map<QString, std::vector<TTagliaOperativa>> set;
        auto taglieDi = [&](const QString& codice) -> const std::vector<TTagliaOperativa>& {
            auto it = set.find(codice);
            if (it != set.end()) return it->second;
            std::vector<TTagliaOperativa> v;
            plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            q.setSql(QStringLiteral("SELECT DESCRIZIONE1, DESCRIZIONE2 FROM TAGLIEOPERATIVE WHERE CODICE = :C ORDER BY NRIGA"));
            q.setParam(QStringLiteral("C"), codice);
            q.execQuery();
            while (!q.eof()) {
                v.push_back({q.field(1).asString(), q.field(0).asString()});
                q.next();
            }
            q.close();
            return set.emplace(codice, std::move(v)).first->second;
        };

        plat::Statement g(&ctx->IBDatabase1, &ctx->IBTransaction1);
        g.setSql(QStringLiteral(
                     "SELECT %1 AS TIPOCARTONE, R.CODICEARTICOLO, R.DESCRIZIONE, A.DESCRIZIONE2, A.CODICEPRECEDENTE, "
                     "A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2, SUM(R.QUANTITAINCIFRE) AS PEZZI, MIN(R.ESTENSIONECODICE) AS MINIMA, "
                     "MAX(R.ESTENSIONECODICE) AS MASSIMA, CAST(LIST(DISTINCT COALESCE(A.CLASSIFICAZIONE5, ''), ',') AS VARCHAR(2000)) AS SETS, "
                     "SUM(R.IMPORTO) AS IMPORTO, MIN(R.NRIGA) AS PRIMA "
                     "FROM %2 R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '0') = COALESCE(R.ESTENSIONECODICE, '0') "
                     "WHERE R.CODICEDOCUMENTO = :ID "
                     "GROUP BY 1, R.CODICEARTICOLO, R.DESCRIZIONE, A.DESCRIZIONE2, A.CODICEPRECEDENTE, A.CLASSIFICAZIONE1, A.CLASSIFICAZIONE2 "
                     "ORDER BY 13")
                     .arg(tipoCartone, R));
        g.setParam(QStringLiteral("ID"), id);
        g.execQuery();
        TScritturaStampa ins(s, TabellaStDDT2Righe(), colonneRighe(), false);
        int n = 0;
        while (!g.eof()) {
            const QString articolo = g.fieldByName(QStringLiteral("CODICEARTICOLO")).asString().trimmed();
            const QString cartone = g.fieldByName(QStringLiteral("TIPOCARTONE")).asString().trimmed();
            QString elenco = g.fieldByName(QStringLiteral("SETS")).asString();
            // One empty set among the rows' is no set at all.
            if (elenco.trimmed().isEmpty()) elenco.clear();
            const QString setUnico = elenco.contains(QLatin1Char(',')) ? QString() : elenco.trimmed();
            static const std::vector<TTagliaOperativa> nessuna;
            const TGrigliaTaglie griglia =
                ComponiGrigliaTaglie(articolo, g.fieldByName(QStringLiteral("MINIMA")).asString(),
                                     g.fieldByName(QStringLiteral("MASSIMA")).asString(), elenco,
                                     setUnico.isEmpty() ? nessuna : taglieDi(setUnico));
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
                const double q = it == perTaglia.end() ? 0 : it->second;
                if (q != 0) ins.Imposta(QStringLiteral("T") + num, pezzi(q));
            }
            const double totale = g.fieldByName(QStringLiteral("PEZZI")).asFloat();
            ins.Imposta(QStringLiteral("TOTALEPEZZI"), QString::number(qint64(Arrotonda(0, totale))));
            const plat::Value importo = g.fieldByName(QStringLiteral("IMPORTO"));
            if (!importo.isNull() && totale != 0)
                ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), ArrotondaMetaPari(3, importo.asFloat() / totale));
            ins.ImpostaTalQuale(QStringLiteral("IMPORTO"), importo.isNull() ? QVariant() : QVariant(importo.asFloat()));
            if (inizio > 0) ins.Imposta(QStringLiteral("TIPOCARTONE"), cartone);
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
    return testataOk;
}

} // namespace warf
