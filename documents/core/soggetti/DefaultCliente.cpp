/*
 * Fills a document header from a customer and then from its invoice holder, both in the form
 * LeggiDefaultCliente reads from CLIENTI. Two small helpers carry the rule that an existing value
 * stays unless overwriting is asked for. The customer must be applied before the holder: its bank
 * and agent are assigned without looking at what is there, and the holder then fills those left
 * empty.
 */
#include "documents/core/soggetti/DefaultCliente.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

// With sovrastante an empty value is copied too and clears the field.
void secondoRegola(QString& destinazione, const QString& valore, bool sovrastante)
{
    if (destinazione.isEmpty() || sovrastante) destinazione = valore;
}

// The carrier, and "VETTORE" as who carries when there is one.
void vettore(TValoriDefaultCliente& v, const QString& valore, bool sovrastante)
{
    // Keeping the present carrier also keeps TrasportoACura. When an empty carrier is copied,
    // TrasportoACura stays as it was.
    if (!v.Vettore.isEmpty() && !sovrastante) return;
    v.Vettore = valore;
    if (!v.Vettore.isEmpty()) v.TrasportoACura = QStringLiteral("VETTORE");
}

} // namespace

bool AssociazioneSovrastante(const QString& tipoAssCliForDoc)
{
    // The comparison is exact, case included; an empty or unknown setting means fill only.
    return tipoAssCliForDoc == QLatin1String("SOVRASTANTE");
}

void ApplicaDefaultCliente(TValoriDefaultCliente& v, const TDatiDefaultCliente& c, bool sovrastante,
                           TPagamentoCliente pagamento)
{
    // Each field is decided by itself: a header with a name but no town keeps the name and takes
    // the customer's town.
    for (size_t i = 0; i < v.Destinazione.size(); ++i) secondoRegola(v.Destinazione[i], c.Destinazione[i], sovrastante);
    vettore(v, c.VettoreAbituale, sovrastante);
    secondoRegola(v.Porto, c.Porto, sovrastante);
    if (pagamento == TPagamentoCliente::Sempre) v.CodicePagamento = c.CodicePagamento;
    else secondoRegola(v.CodicePagamento, c.CodicePagamento, sovrastante);
    v.StatoContoTerzi = QStringLiteral("0");
    v.CodiceBanca = c.CodiceBanca;
    v.Banca = c.DescrizioneBanca;
    v.CodiceBancaAbi = c.Abi;
    v.CodiceSportelloCab = c.Cab;
    v.Agente = c.Agente;
}

void ApplicaDefaultIntestatario(TValoriDefaultCliente& v, const TDatiDefaultCliente& i, bool sovrastante)
{
    vettore(v, i.VettoreAbituale, sovrastante);
    secondoRegola(v.Porto, i.Porto, sovrastante);
    secondoRegola(v.CodicePagamento, i.CodicePagamento, sovrastante);
    secondoRegola(v.CodiceBanca, i.CodiceBanca, sovrastante);
    secondoRegola(v.Banca, i.DescrizioneBanca, sovrastante);
    secondoRegola(v.CodiceBancaAbi, i.Abi, sovrastante);
    secondoRegola(v.CodiceSportelloCab, i.Cab, sovrastante);
    secondoRegola(v.Agente, i.Agente, sovrastante);
}

TPropostaIntestatario ProponiIntestatario(const QString& campo, const QString& cliente, const QString& intestatario,
                                          bool sovrastante)
{
    // Example without overwriting: field C5, customer C1 without a holder gives C1 with a
    // question; field C1 gives C1 without one.
    if (campo.isEmpty() || sovrastante) return {intestatario, false};
    const QString proposto = intestatario.isEmpty() ? cliente : intestatario;
    if (proposto == campo) return {campo, false};
    return {proposto, true};
}

// The extern declaration in the header gives this constant external linkage; a namespace-level
// const would otherwise be private to its source.
const QString kClienteImpostatoInesistente = QStringLiteral("Attenzione: impostato codice cliente inesistente");

// When the code is not found, d keeps what it held, so callers must look at the result first.
bool LeggiDefaultCliente(plat::Query& q, const QString& codice, bool conDestinazione, TDatiDefaultCliente& d)
{
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT DRAGSOC1, DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1, VETTOREABITUALE, "
                                     "PORTO, INTESTATARIOFATTURA, CODICEPAGAMENTO, CODICEBANCA, DESCRIZIONEBANCA, "
                                     "CODICEBANCAABI, CODICESPORTELLOCAB, AGENTE FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), codice}});
    q.open();
    const bool trovato = !q.eof();
    if (trovato) {
        auto t = [&q](const char* n) {
            const plat::Field& f = q.fieldByName(QString::fromLatin1(n));
            return f.isNull() ? QString() : f.asString().trimmed();
        };
        // The order fixes the meaning of each index in Destinazione and must match
        // TValoriDefaultCliente, which is filled index by index.
        const char* destinazione[] = {"DRAGSOC1", "DINDIRIZZO1", "DCAP1", "DCITTA1", "DPROVINCIA1", "DNAZIONE1"};
        // Clears values of an earlier read, so the destination is empty when it is not requested.
        d = {};
        if (conDestinazione)
            for (size_t i = 0; i < 6; ++i) d.Destinazione[i] = t(destinazione[i]);
        d.VettoreAbituale = t("VETTOREABITUALE");
        d.Porto = t("PORTO");
        d.IntestatarioFattura = t("INTESTATARIOFATTURA");
        d.CodicePagamento = t("CODICEPAGAMENTO");
        d.CodiceBanca = t("CODICEBANCA");
        d.DescrizioneBanca = t("DESCRIZIONEBANCA");
        d.Abi = t("CODICEBANCAABI");
        d.Cab = t("CODICESPORTELLOCAB");
        d.Agente = t("AGENTE");
    }
    q.close();
    return trovato;
}

} // namespace warf
