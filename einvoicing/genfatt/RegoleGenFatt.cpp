/*
 * Decides which notes enter an invoice, and on what terms, purely from the values passed in: it
 * reads no archive and keeps no state beyond constant tables built on first use. VarianteGenFatt
 * supplies the names and message texts for sales or purchases, and VerificaRegolarita words its
 * messages with them. The two group comparisons share Campo, which pairs a field's name with its
 * member pointer, so the name they return is tied to the field compared. The functions do not call
 * each other, so the order of calls is free. An empty result from a check means it has no
 * objection.
 */
#include "einvoicing/genfatt/RegoleGenFatt.h"

namespace warf {

// Both sets are function-local statics, so the reference returned stays valid for the rest of the
// program. Their values are matched to the struct by position: two neighbouring strings swapped
// would still compile, so keep the order of the declaration.
const TVarianteGenFatt& VarianteGenFatt(bool acquisto)
{
    static const TVarianteGenFatt vendita{false,
                                          "FATTURE",
                                          "RIGHE",
                                          "DDT",
                                          "RIGHEDDT",
                                          "CODICECLIENTE",
                                          "CLIENTI",
                                          "FT",
                                          "DDT",
                                          "C",
                                          "GiraDDTSuFT",
                                          QStringLiteral("Generazione fatture da DDT"),
                                          QStringLiteral("DDT"),
                                          QStringLiteral("Cliente"),
                                          QStringLiteral("la generazione fatture"),
                                          QString()};
    // The suffix at the end starts with a space so that it can be appended directly to a word; the
    // sales set leaves it empty.
    static const TVarianteGenFatt carico{true,
                                         "FATTURECAR",
                                         "RIGHEFATTURECAR",
                                         "DDTCAR",
                                         "RIGHEDDTCAR",
                                         "CODICEFORNITORE",
                                         "FORNITO",
                                         "FCAR",
                                         "DCAR",
                                         "F",
                                         "GiraDDTCarSuFTCar",
                                         QStringLiteral("Generazione fatture da DDT carico"),
                                         QStringLiteral("DDT carico"),
                                         QStringLiteral("Fornitore"),
                                         QStringLiteral("la generazione fatture carico"),
                                         QStringLiteral(" carico")};
    return acquisto ? carico : vendita;
}

bool DataDDTEsclusa(const QDate& nota, const QDate& fattura, bool limite)
{
    // With an invalid date on either side there is nothing to compare, and the note is kept.
    if (!nota.isValid() || !fattura.isValid()) return false;
    // Goods delivered after the invoice's date never go into it.
    if (nota > fattura) return true;
    // The year is compared too, otherwise April 2024 would pass for April 2025.
    if (nota.year() == fattura.year() && nota.month() == fattura.month()) return false;
    if (!limite) return true;
    // Starting from the 1st avoids the shortening of month ends, and addMonths carries over the
    // year: a note of 20/12/2024 gives 01/01/2025.
    const QDate mese = QDate(nota.year(), nota.month(), 1).addMonths(1);
    // For a note of 28/03/2025 the threshold is 15/04/2025: an invoice of 14/04 keeps it, one of
    // 15/04 leaves it out.
    return fattura > nota && fattura >= QDate(mese.year(), mese.month(), 15);
}

QString TipoDocFattura(const std::vector<TRegolaTipoDoc>& regole, const QString& tipoDDT, std::optional<int> iva,
                       const QString& tipoPagamento, const QString& predefinito)
{
    // A condition the note has no value for disables the steps that ask for it, so an empty text
    // is never looked up as if it were a value.
    const bool v = iva.has_value(), d = !tipoDDT.isEmpty(), k = !tipoPagamento.isEmpty();
    // Each look-up: which conditions it asks for (the others must be "any").
    struct Passo {
        bool applicabile, conD, conV, conK;
    };
    // The order of the steps is the priority, and it outranks the order of the rules. Note type
    // with payment kind but no VAT code is not among the combinations, so a rule with just those
    // two conditions is not matched.
    const Passo passi[] = {{v && d && k, true, true, true}, {v && d, true, true, false}, {v && k, false, true, true},
                           {d, true, false, false},         {k, false, false, true},    {v, false, true, false}};
    // With the rules DDTV to FD and VAT 22 with payment 2 to FR, a note DDTV, 22, 2 finds nothing
    // in the first two steps and takes FR in the third, before FD is tried in the fourth. Within
    // one step the first matching rule in the vector wins.
    for (const Passo& p : passi) {
        if (!p.applicabile) continue;
        for (const TRegolaTipoDoc& r : regole) {
            // A condition the step does not ask for must be blank in the rule. This keeps a
            // narrower rule from being applied by a broader step.
            const bool okD = p.conD ? r.TipoDDT == tipoDDT : r.TipoDDT.isEmpty();
            const bool okV = p.conV ? r.CodiceIva == iva : !r.CodiceIva.has_value();
            const bool okK = p.conK ? r.TipoPagamento == tipoPagamento : r.TipoPagamento.isEmpty();
            if (okD && okV && okK) return r.TipoFattura;
        }
    }
    return predefinito;
}

// Runs in stages, each returning before the next: no rows, then the faults of single rows, then
// the note as a whole. Only the row stage can return more than one message.
QStringList VerificaRegolarita(const TVarianteGenFatt& v, const QString& data, const QString& numero,
                               const std::vector<TRigaVerifica>& righe, bool obbligoSpese, double speseTrasporto)
{
    const QString nota = data + QStringLiteral(" n° ") + numero + QStringLiteral(": ");
    if (righe.empty()) return {QStringLiteral("Anomalia nel ") + v.NomeNota + QStringLiteral(" del ") + nota + QStringLiteral("manca il testo")};

    QStringList messaggi;
    for (const TRigaVerifica& r : righe) {
        // Rows with either mark skip the row checks, but they still count in the search for a
        // processable row further down.
        if (r.Note.contains(QStringLiteral("<OMA>"))) continue;
        if (r.Descrizione.contains(QStringLiteral("<**"))) continue;
        // A missing price and a price of 0 are the same here; a negative one counts as present.
        const bool conPrezzo = r.Prezzo.value_or(0) != 0;
        // A description such as "<-- testo >" may carry a quantity without a price.
        const bool memo = r.Descrizione.startsWith(QStringLiteral("<--")) && r.Descrizione.endsWith(QLatin1Char('>'));
        const QString testa = QStringLiteral("Anomalia riga ") + QString::number(r.NRiga) + QLatin1Char(' ') + v.NomeNota +
                              QStringLiteral(" del ") + nota;
        // The tests are independent, so one row can yield two messages: price 10 with neither VAT
        // code nor quantity gives both of the first two.
        if (!r.CodiceIvaValido && conPrezzo) messaggi << testa + QStringLiteral("è presente il prezzo ma manca il codice IVA");
        if (!r.ConQuantita && conPrezzo) messaggi << testa + QStringLiteral("è presente il prezzo ma manca la quantità");
        if (!conPrezzo && r.ConQuantita && !memo) messaggi << testa + QStringLiteral("è presente la quantità ma manca il prezzo");
    }
    if (!messaggi.isEmpty()) return messaggi;

    const QString anomalia = QStringLiteral("Anomalia ") + v.NomeNota + QStringLiteral(" del ") + nota;
    bool processabile = false;
    // Here a price of 0 is enough and only a missing one fails, unlike in the row checks. A note
    // whose single row has neither price nor quantity passes those and is stopped here.
    for (const TRigaVerifica& r : righe) processabile = processabile || r.Prezzo.has_value();
    if (!processabile) return {anomalia + QStringLiteral("Non è stata trovata nessuna riga processabile")};
    // The small threshold treats rounding remains as zero; a negative charge counts as missing
    // too.
    if (obbligoSpese && speseTrasporto < 0.001) return {anomalia + QStringLiteral("mancano le spese di trasporto")};
    return {};
}

namespace {

struct Campo {
    const char* nome;
    QString TDatiGruppo::*valore;
};

} // namespace

// Values are compared as texts, so two spellings of one number count as different. When several
// fields differ, the order of the table decides which name is returned.
QString CampoDisomogeneo(const TDatiGruppo& riferimento, const TDatiGruppo& d)
{
    static const Campo campi[] = {{"TipoDoc", &TDatiGruppo::TipoDoc},
                                  {"LettEs", &TDatiGruppo::LettEs},
                                  {"ProtEsAgenziaEntrate", &TDatiGruppo::ProtEsAgenziaEntrate},
                                  {"CodicePagamento", &TDatiGruppo::CodicePagamento},
                                  {"DecorrenzaPagamento", &TDatiGruppo::DecorrenzaPagamento},
                                  {"CodiceBanca", &TDatiGruppo::CodiceBanca},
                                  {"Banca", &TDatiGruppo::Banca},
                                  {"CodiceABI", &TDatiGruppo::CodiceABI},
                                  {"CodiceCAB", &TDatiGruppo::CodiceCAB},
                                  {"NContoCorrente", &TDatiGruppo::NContoCorrente},
                                  {"CodiceAgente", &TDatiGruppo::CodiceAgente},
                                  {"Divisa", &TDatiGruppo::Divisa},
                                  {"Cambio", &TDatiGruppo::Cambio},
                                  {"MostraInValuta", &TDatiGruppo::MostraInValuta}};
    for (const Campo& c : campi)
        if (riferimento.*c.valore != d.*c.valore) return QString::fromLatin1(c.nome);
    return {};
}

// Unlike CampoDisomogeneo it goes through the whole table and collects each difference, and it
// also compares DataProtEsAgenziaEntrate.
QStringList DifferenzeTestata(const TDatiGruppo& testata, const TDatiGruppo& riferimento)
{
    static const Campo campi[] = {{"CodiceAgente", &TDatiGruppo::CodiceAgente},
                                  {"CodiceBanca", &TDatiGruppo::CodiceBanca},
                                  {"Banca", &TDatiGruppo::Banca},
                                  {"CodiceABI", &TDatiGruppo::CodiceABI},
                                  {"CodiceCAB", &TDatiGruppo::CodiceCAB},
                                  {"NContoCorrente", &TDatiGruppo::NContoCorrente},
                                  {"Divisa", &TDatiGruppo::Divisa},
                                  {"CodicePagamento", &TDatiGruppo::CodicePagamento},
                                  {"DecorrenzaPagamento", &TDatiGruppo::DecorrenzaPagamento},
                                  {"Cambio", &TDatiGruppo::Cambio},
                                  {"MostraInValuta", &TDatiGruppo::MostraInValuta},
                                  {"ProtEsAgenziaEntrate", &TDatiGruppo::ProtEsAgenziaEntrate},
                                  {"DataProtEsAgenziaEntrate", &TDatiGruppo::DataProtEsAgenziaEntrate}};
    QStringList diverse;
    for (const Campo& c : campi) {
        // A reference account of "" or "0" means the notes give none, so an account already in the
        // header is not reported as a difference.
        if (c.valore == &TDatiGruppo::NContoCorrente &&
            (riferimento.NContoCorrente.isEmpty() || riferimento.NContoCorrente == QLatin1String("0")))
            continue;
        if (testata.*c.valore != riferimento.*c.valore) diverse << QString::fromLatin1(c.nome);
    }
    return diverse;
}

int OpzioneRibaltamento(const QString& noteTecniche, int scelta)
{
    static const QString tag = QStringLiteral("<RIBALT. DDT FATTURE=");
    // Only the first tag counts, and it must match in case and spacing.
    const qsizetype i = noteTecniche.indexOf(tag);
    if (i < 0) return scelta;
    const qsizetype inizio = i + tag.size();
    const qsizetype fine = noteTecniche.indexOf(QLatin1Char('>'), inizio);
    if (fine < 0) return scelta;
    const QString valore = noteTecniche.mid(inizio, fine - inizio);
    // The position in this array is the option returned: "Righe con articoli e desc. agg." gives
    // 2. Reordering the texts would change the meaning of the tags, and the loop's bound must
    // follow their number. The match is exact, with no trimming, and fromUtf8 is needed for the
    // accented letter.
    static const char* const valori[] = {"Tutto", "Righe con articoli", "Righe con articoli e desc. agg.", "Righe con quantità"};
    for (int k = 0; k < 4; ++k)
        if (valore == QString::fromUtf8(valori[k])) return k;
    return scelta;
}

} // namespace warf
