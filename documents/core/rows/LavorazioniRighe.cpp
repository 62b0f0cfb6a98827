/*
 * Supports the vehicle work rows: fills in the two search requests, composes the text and the
 * price of a row, and reads the chosen work items from RET_LAVORAZ. The items that
 * LeggiLavorazioni returns carry what the other steps take: description and grouping for
 * DescrizioneLavorazione, the three price figures for PrezzoLavorazione. Those two work on their
 * arguments alone, while LeggiLavorazioni needs a database and a transaction, which the shared
 * reader starts when it is not running.
 */
#include "documents/core/rows/LavorazioniRighe.h"

#include <algorithm>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// A null field reads as an empty text here and as 0 in numero, so the later tests for emptiness
// and for a price above 0 need no null case.
QString testo(const plat::Value& v) { return v.isNull() ? QString() : v.asString().trimmed(); }
double numero(const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }


} // namespace

void PreparaRicercaVeicoli(TZynRicerca& r, const QString& veicolo)
{
    r.NomeTabella = QStringLiteral("RET_VEICOLI");
    r.IBDatabase = 1;
    r.CodiceProgettoForm = 202;
    r.SituazioneForm = 142;
    r.CodiceProgetto = 202;
    r.SituazioneZynGrid = 141;
    r.CampiRic.Aggiungi(QStringLiteral("CODICE"), QStringLiteral("Codice"));
    r.CampiRic.Aggiungi(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"));
    r.CampiRitorno << QStringLiteral("CODICE") << QStringLiteral("DESCRIZIONE");
    r.PosizionaCampo = std::make_unique<TZynCampoPosList>();
    TZynCampoPos& p = r.PosizionaCampo->Aggiungi();
    p.NomeCampo = QStringLiteral("CODICE");
    // A quote stands as "´" in the search's values.
    p.ValoreCampo = QString(veicolo).replace(QLatin1Char('\''), QChar(0x00B4));
}

void PreparaRicercaOrdiniVeicoli(TZynRicerca& r)
{
    PreparaRicerca(r, QStringLiteral("ORDC"), 202, 145, 146,
                   {{QStringLiteral("ID"), QStringLiteral("ID")},
                    {QStringLiteral("LINEA"), QStringLiteral("Linea")},
                    {QStringLiteral("DATADOCUMENTO"), QStringLiteral("Data")},
                    {QStringLiteral("NDOCUMENTO"), QStringLiteral("Numero")}},
                   QStringLiteral("ID"), QString(), QString());
    r.IBDatabase = 1;
}

QString DescrizioneLavorazione(const QString& descrizione, const QString& raggruppamento)
{
    if (raggruppamento.isEmpty()) return descrizione;
    constexpr int w = LarghezzaDescrizioneLavorazione;
    const QString base = descrizione.left(w).leftJustified(w, QLatin1Char(' '));
    // A grouping of 3 characters leaves 50 - 1 - 3 = 46 for the description. From 49 characters on
    // nothing is left of it, and the final cut to 50 shortens the grouping itself.
    const int prima = std::max(0, w - 1 - int(raggruppamento.size()));
    return (base.left(prima) + QLatin1Char(' ') + raggruppamento).left(w);
}

TPrezzoLavorazione PrezzoLavorazione(double listino, double percSconto, double scontato)
{
    TPrezzoLavorazione p;
    // Written as negated comparisons, so that a value that is not a number counts as missing, as a
    // negative one does.
    if (!(scontato > 0) && !(listino > 0)) return p;
    p.ConPrezzo = true;
    // The discount is carried, not applied: 100, 20 and 80 give price 100, discount 20 and amount
    // 80 as they were read.
    if (percSconto > 0) {
        p.Prezzo = listino;
        p.Sconto = percSconto;
        p.Importo = scontato;
        p.ConSconto = true;
    } else if (scontato > 0) {
        p.Prezzo = p.Importo = scontato;
    } else {
        p.Prezzo = p.Importo = listino;
    }
    return p;
}

std::vector<TLavorazione> LeggiLavorazioni(plat::Database& db, plat::Transaction& tr, int veicolo,
                                           const QStringList& codici)
{
    std::vector<TLavorazione> r;
    // Without codes the list would read "IN ()", which is not valid SQL.
    if (codici.isEmpty()) return r;
    ParametriSql p{{QStringLiteral("VEICOLO"), veicolo}};
    QStringList segnaposto;
    for (int i = 0; i < codici.size(); ++i) {
        // Two codes give the list ":C0, :C1", with C0 and C1 bound to them in order.
        const QString nome = QStringLiteral("C%1").arg(i);
        segnaposto << QLatin1Char(':') + nome;
        p.push_back({nome, codici.at(i)});
    }
    const QString sql =
        QStringLiteral("SELECT L.CODICE, L.DESCRIZIONE, L.PREZZOLISTINO, L.PERCSCONTO, L.PREZZOSCONTATO,\n"
                       "L.CODICEMACCHINARIO, L.CODICEMACCHINARIO2, L.CODICEMACCHINARIO_ALT, R.DESCRIZIONE AS DESCRRAGG\n"
                       "FROM RET_LAVORAZ L LEFT JOIN RET_RAGGLAV R ON R.CODICE = L.RAGGRUPPAMENTO\n"
                       "WHERE L.CODICEVEICOLO = :VEICOLO AND L.CODICE IN (") +
        segnaposto.join(QStringLiteral(", ")) + QStringLiteral(")\nORDER BY L.CODICE");
    // The field numbers follow the order of the select list above; change the two together.
    LeggiRigheLavorazioni(db, tr, sql, p, [&](plat::Statement& s) {
        TLavorazione l;
        l.Codice = testo(s.field(0));
        l.Descrizione = s.field(1).isNull() ? QString() : s.field(1).asString();
        l.Listino = numero(s.field(2));
        l.PercSconto = numero(s.field(3));
        l.Scontato = numero(s.field(4));
        // A null machine stays an invalid QVariant, so it can be told from a machine numbered 0.
        for (auto [i, m] : {std::pair{5, &l.Macchina}, std::pair{6, &l.Macchina2}, std::pair{7, &l.MacchinaAlt}})
            *m = s.field(i).isNull() ? QVariant() : QVariant(s.field(i).asInt64());
        l.Raggruppamento = testo(s.field(8));
        r.push_back(l);
    });
    return r;
}

} // namespace warf
