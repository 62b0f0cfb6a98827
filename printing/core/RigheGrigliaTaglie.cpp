#include "printing/core/RigheGrigliaTaglie.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/print/SessioneStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/data/Decimal.h"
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

QString ChiavePezziGriglia(const QString& articolo, const QString& cartone, const QString& estensione)
{
    return articolo + QChar(0x1f) + cartone + QChar(0x1f) + estensione;
}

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

namespace {

// A value as a grouping key: NULL apart from every text, trailing blanks
// ignored as the engine compares texts.
QString chiave(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("\x01");
    QString t = v.toString();
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

// The exact sum of a decimal column over the rows, as the engine sums it
// (NULLs left out, none at all 0), in the value the statement gives for
// such a sum. A value that is not the column's exact decimal, a column of
// another kind or a sum out of range leaves it without one.
class TSommaEsatta {
public:
    explicit TSommaEsatta(const plat::FieldDef& colonna)
        : scala_(colonna.scale), valida_(colonna.type == plat::FieldType::Numeric && colonna.scale > 0 && colonna.scale < 10)
    {
        for (int i = 0; i < scala_; ++i) potenza_ *= 10;
    }
    void Aggiungi(const QVariant& v)
    {
        if (!valida_ || v.isNull()) return;
        qint64 unita = 0;
        if (plat::isDecimal(v)) {
            const plat::Decimal d = v.value<plat::Decimal>();
            valida_ = d.scale == scala_;
            unita = d.units;
        } else {
            // The statement gives a decimal that a double holds exactly as
            // that double: its units are found again, and checked.
            const double x = v.toDouble() * double(potenza_);
            valida_ = std::fabs(x) < 4e15;
            if (valida_) unita = std::llround(x);
            valida_ = valida_ && plat::numericDouble(unita, scala_) == v.toDouble();
        }
        valida_ = valida_ && !__builtin_add_overflow(unita_, unita, &unita_);
    }
    std::optional<QVariant> Valore() const
    {
        if (!valida_) return std::nullopt;
        return plat::numericVariant(unita_, scala_);
    }

private:
    qint64 unita_ = 0, potenza_ = 1;
    int scala_;
    bool valida_;
};

// A failed read or write of the lines: told with the engine's text, the
// session's writes taken back.
bool fallito(TSessioneStampa& s)
{
    Errore(QStringLiteral("Errore interno durante il popolamento della  tabella righe di appoggio per la stampa:") + QLatin1Char('\n') +
           plat::exceptionText(std::current_exception()));
    try {
        s.Annulla();
    } catch (const std::exception&) {
    }
    return false;
}

} // namespace

TLetturaGriglia LeggiRigheGrigliaTaglie(TTabXForm* ctx, const QString& righeDocumento, qint64 id, int inizio,
                                        const TPoliticaRigheGriglia& p)
{
    const QString R = checkedIdentifier(righeDocumento);
    // A row without carton code is of the empty carton type. The position
    // is one of InizioTipoCartone's.
    const QString tipoCartone = inizio > 0 ? QStringLiteral("COALESCE(SUBSTRING(R.CODICECARTONE FROM %1), '')").arg(inizio)
                                           : QStringLiteral("CAST(NULL AS VARCHAR(30))");
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();

    // The articles of the document's codes, by code and extension as the
    // rows are matched on them: a missing extension matches a missing one
    // (for the note's print, an extension "0" too).
    struct TArticolo {
        QVariant Descrizione2, CodicePrecedente, Classe1, Classe2;
        QString Set, Chiave;   // the values of the line as a grouping key
    };
    auto chiaveEstensione = [&](const QVariant& e) {
        if (e.isNull()) return p.EstensioneNullaAbbinata ? QStringLiteral("0") : QStringLiteral("\x01");
        return chiave(e);
    };
    QHash<std::pair<QString, QString>, std::vector<TArticolo>> articoli;
    {
        plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.DESCRIZIONE2, A.CODICEPRECEDENTE, A.CLASSIFICAZIONE1, "
                                "A.CLASSIFICAZIONE2, A.CLASSIFICAZIONE5 FROM (SELECT DISTINCT CODICEARTICOLO FROM %1 "
                                "WHERE CODICEDOCUMENTO = :ID) R JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO")
                     .arg(R));
        q.setParam(QStringLiteral("ID"), id);
        for (q.execQuery(); !q.eof(); q.next()) {
            TArticolo a{q.field(2).v, q.field(3).v, q.field(4).v, q.field(5).v, q.field(6).asString().trimmed(), QString()};
            a.Chiave = chiave(a.Descrizione2) + QChar(0x1f) + chiave(a.CodicePrecedente) + QChar(0x1f) + chiave(a.Classe1) +
                       QChar(0x1f) + chiave(a.Classe2);
            articoli[{chiave(q.field(0).v), chiaveEstensione(q.field(1).v)}].push_back(std::move(a));
        }
        q.close();
    }

    TLetturaGriglia l;
    QHash<QString, size_t> indice;
    std::vector<std::set<QString>> set;
    plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    q.setSql(QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, %1, R.ESTENSIONECODICE, R.QUANTITAINCIFRE, R.DESCRIZIONE, "
                            "R.IMPORTO FROM %2 R WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA")
                 .arg(tipoCartone, R));
    q.setParam(QStringLiteral("ID"), id);
    static const std::vector<TArticolo> nessuno;
    const QChar sep(0x1f);
    q.prepare();
    TSommaEsatta pezzi(q.fieldDef(4)), importi(q.fieldDef(6));
    for (q.execQuery(); !q.eof(); q.next()) {
        const QVariant codice = q.field(1).v, tipo = q.field(2).v, est = q.field(3).v, descrizione = q.field(5).v;
        pezzi.Aggiungi(q.field(4).v);
        importi.Aggiungi(q.field(6).v);
        const QString articolo = codice.toString().trimmed(), cartone = tipo.toString().trimmed();
        const double quantita = q.field(4).asFloat();
        l.PerTaglia[ChiavePezziGriglia(articolo, cartone, est.toString().trimmed())] += quantita;
        const auto trovati = codice.isNull() ? articoli.constEnd() : articoli.constFind({chiave(codice), chiaveEstensione(est)});
        const std::vector<TArticolo>& abbinati = trovati == articoli.constEnd() ? nessuno : *trovati;
        l.Classi.emplace_back(abbinati.empty() ? QString() : abbinati.front().Classe2.toString().trimmed(), !est.isNull());
        // Lines are of the rows with their article, each article matched
        // counting (and, unless a row without extension matches one, of
        // the rows with an extension).
        if (abbinati.empty() || (!p.EstensioneNullaAbbinata && est.isNull())) continue;
        const QString riga = chiave(tipo) + sep + chiave(codice) + sep + chiave(descrizione);
        for (const TArticolo& a : abbinati) {
            const QString k = riga + sep + a.Chiave;
            auto it = indice.find(k);
            if (it == indice.end()) {
                TGruppoGriglia g;
                g.Cartone = cartone;
                g.Articolo = articolo;
                g.Descrizione = descrizione;
                g.Descrizione2 = a.Descrizione2;
                g.CodicePrecedente = a.CodicePrecedente;
                g.Classe1 = a.Classe1;
                g.Classe2 = a.Classe2;
                g.Prima = q.field(0).asInteger();
                it = indice.insert(k, l.Gruppi.size());
                l.Gruppi.push_back(g);
                set.emplace_back();
            }
            TGruppoGriglia& g = l.Gruppi[*it];
            g.Pezzi += quantita;
            if (!est.isNull()) {
                const QString e = est.toString();
                if (g.Minima.isNull() || e < g.Minima) g.Minima = e;
                if (g.Massima.isNull() || e > g.Massima) g.Massima = e;
            }
            set[*it].insert(a.Set);
            if (!q.field(6).isNull()) g.Importo = g.Importo.toDouble() + q.field(6).asFloat();
        }
    }
    q.close();
    l.TotalePezzi = pezzi.Valore();
    l.TotaleImporto = importi.Valore();
    for (size_t i = 0; i < l.Gruppi.size(); ++i) l.Gruppi[i].Set = QStringList(set[i].begin(), set[i].end());
    // Groups arrive in the order of their first rows.
    if (p.Ordine == TOrdineRigheGriglia::CodiceECartone) {
        // By article, then carton type with the empty one last.
        std::stable_sort(l.Gruppi.begin(), l.Gruppi.end(), [](const TGruppoGriglia& a, const TGruppoGriglia& b) {
            return std::tuple(a.Articolo, a.Cartone.isEmpty(), a.Cartone) < std::tuple(b.Articolo, b.Cartone.isEmpty(), b.Cartone);
        });
    }
    return l;
}

bool ScriviRigheGrigliaTaglie(TTabXForm* ctx, TSessioneStampa& s, const TLetturaGriglia& l, const TableDecl& righe, int inizio,
                              const TPoliticaRigheGriglia& p)
{
    const bool conPrezzo = p.Prezzo != TPrezzoRigheGriglia::Nessuno && haColonna(righe, "PREZZOUNITARIO");
    try {
        if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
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

        TScritturaStampa ins(s, righe, colonneRighe(righe), false);
        int n = 0;
        static const std::vector<TTagliaOperativa> nessuna;
        for (const TGruppoGriglia& g : l.Gruppi) {
            // One empty set among the group's is no set at all.
            QString elenco = g.Set.join(QLatin1Char(','));
            if (elenco.trimmed().isEmpty()) elenco.clear();
            const QString setUnico = elenco.contains(QLatin1Char(',')) ? QString() : elenco.trimmed();
            const TGrigliaTaglie griglia = ComponiGrigliaTaglie(g.Articolo, g.Minima, g.Massima, elenco,
                                                                setUnico.isEmpty() ? nessuna : taglieDi(setUnico), *p.Taglie);
            for (const QString& a : griglia.Avvisi) Avviso(a);
            if (!griglia.Riuscita) {
                s.Annulla();
                return false;
            }
            ++n;
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), 1);
            ins.ImpostaTalQuale(QStringLiteral("NRIGA"), n);
            ins.Imposta(QStringLiteral("CODICEARTICOLO"), g.Articolo);
            ins.Imposta(QStringLiteral("DESCRIZIONE"), g.Descrizione);
            ins.Imposta(QStringLiteral("DESCRIZIONE2"), g.Descrizione2);
            ins.Imposta(QStringLiteral("CODICEPRECEDENTE"), g.CodicePrecedente);
            ins.Imposta(QStringLiteral("CLASSIFICAZIONE1"), g.Classe1);
            ins.Imposta(QStringLiteral("CLASSIFICAZIONE2"), g.Classe2);
            for (size_t i = 0; i < griglia.Slot.size(); ++i) {
                const TSlotTaglia& sl = griglia.Slot[i];
                if (sl.Vuoto()) continue;
                const QString num = QStringLiteral("%1").arg(int(i + 1), 2, 10, QLatin1Char('0'));
                ins.Imposta(QStringLiteral("TAGLIA") + num, sl.Etichetta);
                const QString q = pezziSlot(l.PerTaglia.value(ChiavePezziGriglia(g.Articolo, g.Cartone, sl.Codice)), p.Pezzi);
                if (!q.isEmpty()) ins.Imposta(QStringLiteral("T") + num, q);
            }
            const qint64 arrotondato = qint64(Arrotonda(0, g.Pezzi));
            ins.Imposta(QStringLiteral("TOTALEPEZZI"), QString::number(arrotondato));
            if (p.Ubicazioni) ins.Imposta(QStringLiteral("UBICAZIONI"), p.Ubicazioni(g.Articolo));
            if (conPrezzo && !g.Importo.isNull()) {
                const double importo = g.Importo.toDouble();
                if (p.Prezzo == TPrezzoRigheGriglia::SuiPezzi && g.Pezzi != 0)
                    ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), ArrotondaMetaPari(3, importo / g.Pezzi));
                else if (p.Prezzo == TPrezzoRigheGriglia::SuiPezziArrotondati && arrotondato != 0)
                    ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), Arrotonda(3, importo / double(arrotondato)));
                ins.ImpostaTalQuale(QStringLiteral("IMPORTO"), importo);
            }
            // Without carton types the column stays NULL; the group of the
            // rows without carton code prints an empty type.
            if (inizio > 0) {
                if (g.Cartone.isEmpty() && !p.CartoneVuotoNullo) ins.ImpostaTalQuale(QStringLiteral("TIPOCARTONE"), QStringLiteral(""));
                else ins.Imposta(QStringLiteral("TIPOCARTONE"), g.Cartone);
            }
            ins.Esegui();
        }
        s.Conferma();
    } catch (const std::exception&) {
        return fallito(s);
    }
    return true;
}

bool ScriviRigheGrigliaTaglie(TTabXForm* ctx, TSessioneStampa& s, const QString& righeDocumento, qint64 id, const TableDecl& righe,
                              int inizio, const TPoliticaRigheGriglia& p)
{
    TLetturaGriglia l;
    try {
        l = LeggiRigheGrigliaTaglie(ctx, righeDocumento, id, inizio, p);
    } catch (const std::exception&) {
        return fallito(s);
    }
    return ScriviRigheGrigliaTaglie(ctx, s, l, righe, inizio, p);
}

} // namespace warf
