/*
 * Fills the demo archive with invoices and the settings they rely on, through two entry points
 * that each work in a transaction of their own. PreparaFattureDemo ties the note lines to the
 * invoice lines. CaricaFattureDemo completes document types and transport data, then gathers rows
 * in a Fattura with rigaArticolo and rigaTesto and hands it to scriviFattura. That function
 * numbers the invoice, moves the stock where asked, writes the rows while adding up the totals,
 * and writes the header last. The helpers share one Scrittura, so a later invoice sees the number
 * an earlier one took before anything is committed.
 */
#include "demo/FattureDemo.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "articles/bom/TagDistintaDescrizione.h"
#include "demo/NoteDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"

namespace warfdemo {

// Each update touches a line only while its column is null or empty, which is why a second run
// changes nothing.
void PreparaFattureDemo(plat::Database& ditta)
{
    const struct {
        const char *nota, *fattura, *riferimento;
    } linee[] = {
        {"DDT1", "FT1", "Rif. ns. DDT n. NUMERODOC del DATADOC"},
        {"DCAR1", "FCAR1", "Rif. Vs. DDT n. NUMERODOC del DATADOC"},
    };
    plat::Transaction tr(&ditta);
    tr.start();
    // Declared after tr, so it is destroyed before it, also when an exception leaves the function
    // ahead of the commit.
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    for (const auto& l : linee) {
        const ParametriSql p{{QStringLiteral("NOME"), QString::fromLatin1(l.nota)}};
        w.esegui(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = :FATTURA WHERE NOME = :NOME "
                                "AND COALESCE(LINEADESTINAZIONE, '') = ''"),
                 {p[0], {QStringLiteral("FATTURA"), QString::fromLatin1(l.fattura)}});
        // Kept apart from the first update, because a line may already have its target while its
        // reference is still empty, or the reverse.
        w.esegui(QStringLiteral("UPDATE LINEE SET RIFINFATT = :RIF WHERE NOME = :NOME AND COALESCE(RIFINFATT, '') = ''"),
                 {p[0], {QStringLiteral("RIF"), QString::fromLatin1(l.riferimento)}});
    }
    tr.commit();
}

namespace {

// Rounds to cents, halves away from zero: 0.125 becomes 12.5, then 13, then 0.13.
double arrotonda2(double v) { return std::round(v * 100.0) / 100.0; }

QString S(const char* s) { return QString::fromUtf8(s); }

// One past the highest all-digit number the line used in the year, in its
// invoices and (sales) in its instalments, in the line's digits.
QString prossimoNumero(Scrittura& w, const char* tabella, const char* linea, const QDate& data)
{
    // Numbering follows the calendar year of the invoice date; BETWEEN takes in both 1 January and
    // 31 December.
    const ParametriSql p{{S("LINEA"), S(linea)}, {S("DAL"), QDate(data.year(), 1, 1)}, {S("AL"), QDate(data.year(), 12, 31)}};
    // The table name is spliced in because SQL cannot bind an identifier; scriviFattura passes one
    // of two fixed names.
    QStringList numeri = w.colonna(S("SELECT NDOCUMENTO FROM %1 WHERE LINEA = :LINEA AND DATADOCUMENTO BETWEEN :DAL AND :AL")
                                       .arg(QLatin1String(tabella)),
                                   p);
    // An instalment may carry a number that has no invoice in FATTURE, and that number must not be
    // given out again.
    if (QLatin1String(tabella) == QLatin1String("FATTURE"))
        numeri += w.colonna(S("SELECT NUMERODOCUMENTO FROM SCADCLI WHERE LINEADOCUMENTO = :LINEA AND "
                              "DATADOCUMENTO BETWEEN :DAL AND :AL"),
                            p);
    // Starting at 0 makes the first number of a year 1. Text that toInt refuses is passed over:
    // "0007", "12/A" and "0009" leave 9, so the next number is "0010" with four digits.
    int massimo = 0;
    for (const QString& n : numeri) {
        bool ok = false;
        const int v = n.toInt(&ok);
        if (ok && v > massimo) massimo = v;
    }
    const auto c = w.riga(S("SELECT NCIFRENUMDOC FROM LINEE WHERE NOME = :NOME"), {{S("NOME"), S(linea)}});
    // A missing line, a null or a count of zero or less falls back to four digits.
    const int cifre = c && !(*c)[0].isNull() && (*c)[0].asInt64() > 0 ? int((*c)[0].asInt64()) : 4;
    // The digit count is a minimum width: 9999 is followed by "10000".
    return QStringLiteral("%1").arg(massimo + 1, cifre, 10, QLatin1Char('0'));
}

// A row of a demo invoice.
struct RigaFattura {
    // A variant left invalid means that the row has no such value; scriviFattura tests prezzo and
    // codIva for this when it fills the discount and the amount.
    QVariant codice, estensione, codiceCliFor;
    QString descrizione;
    QVariant udm, quantita, prezzo;
    double importo = 0;
    QVariant codIva;
    bool conta = true;      // counts in the totals (not a kit head or closing)
    bool movimenta = false; // moved in stock
};

// A row of an article of the register, at its sales or purchase price.
std::optional<RigaFattura> rigaArticolo(Scrittura& w, const char* codice, const char* estensione, double quantita,
                                        bool acquisto, const QVariant& codIva = QVariant())
{
    // An article missing from the register yields no row, and the callers leave it out instead of
    // failing.
    const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, codice, estensione);
    if (!a) return std::nullopt;
    RigaFattura r;
    r.codice = S(codice);
    r.estensione = estensione ? QVariant(S(estensione)) : QVariant();
    r.descrizione = a->descrizione;
    r.udm = a->udm;
    r.quantita = quantita;
    const double prezzo = acquisto ? a->prezzoAcquisto : a->prezzoVendita;
    r.prezzo = prezzo;
    // Rounded here, row by row, so that the totals add up the amounts the rows show: 3 pieces at
    // 1.333 give 4.00.
    r.importo = arrotonda2(quantita * prezzo);
    // A VAT code passed in wins over the article's own, as the kit components and the exempt rows
    // need.
    r.codIva = codIva.isValid() ? codIva : a->codIva;
    // Not enough by itself: the row moves stock only if the invoice's movimentata is set as well.
    r.movimenta = true;
    return r;
}

// A row holding a text only.
RigaFattura rigaTesto(const QString& testo)
{
    // The amount stays 0 and the VAT code invalid, so the row is written without an amount unless
    // the caller adds a VAT code, as it does for the kit head.
    RigaFattura r;
    r.descrizione = testo;
    r.conta = false;
    return r;
}

struct Fattura {
    bool acquisto;
    // Not owned: the text must stay alive until scriviFattura has returned.
    const char* persona;
    std::vector<RigaFattura> righe;
    bool movimentata;
    ParametriSql altro;   // the header's own further columns
};

// The rows go first because the header needs what their loop finds out: the taxable total, the VAT
// groups and whether stock moved. The id drawn up front ties the two together.
void scriviFattura(Scrittura& w, const Fattura& f, const QDate& data)
{
    const char* tabella = f.acquisto ? "FATTURECAR" : "FATTURE";
    const char* linea = f.acquisto ? "FCAR1" : "FT1";
    const QString tipo = f.acquisto ? S("FTA") : S("FTV");
    const QString colonnaPersona = f.acquisto ? S("CODICEFORNITORE") : S("CODICECLIENTE");
    const qint64 id = w.generatore(f.acquisto ? "IDFATTURECARCOUNTER" : "IDFATTURECOUNTER");
    const QString numero = prossimoNumero(w, tabella, linea, data);

    // One VAT group per code, in the order the rows bring them.
    std::vector<std::pair<QVariant, double>> gruppi;
    double imponibile = 0;
    // Unlike f.movimentata, which asks for movements, this turns true once MovimentaRigaDemo has
    // returned a valid value; it becomes SCARICATO in the header.
    bool movimentata = false;
    int nriga = 0;
    for (const RigaFattura& r : f.righe) {
        ++nriga;
        // The discount is 0 on priced rows and empty on the others. A row that does not count gets
        // an amount only if it has a VAT code: the kit head is written with 0, the kit's closing
        // line with none.
        ParametriSql riga{{S("CODICEFATTURA"), id},
                          {S("NRIGA"), nriga},
                          {S("CODICEARTICOLO"), r.codice},
                          {S("ESTENSIONECODICE"), r.estensione},
                          {S("DESCRIZIONE"), r.descrizione},
                          {S("UDM"), r.udm},
                          {S("QUANTITA"), r.quantita},
                          {S("PREZZOUNITARIO"), r.prezzo},
                          {S("SCONTO"), r.prezzo.isValid() ? QVariant(0) : QVariant()},
                          {S("IMPORTO"), r.conta || r.codIva.isValid() ? QVariant(r.importo) : QVariant()},
                          {S("CODIVA"), r.codIva}};
        if (f.acquisto) riga.push_back({S("CODICEARTICOLOCLIFOR"), r.codiceCliFor});
        if (f.movimentata && r.movimenta) {
            MovimentoRigaDemo m;
            m.tipoDoc = tipo;
            m.linea = S(linea);
            m.numero = numero;
            m.data = data;
            m.idDocumento = id;
            m.nriga = nriga;
            m.colonnaPersona = colonnaPersona;
            m.persona = S(f.persona);
            m.codice = r.codice.toString();
            m.estensione = r.estensione.toString();
            m.quantita = r.quantita.toDouble();
            m.prezzo = r.prezzo.toDouble();
            m.nomeOperazione = (f.acquisto ? S("Carico fattura n. ") : S("Vendita fattura n. ")) + numero + S(" del ") +
                               data.toString(QStringLiteral("dd/MM/yyyy"));
            // Done before the row is inserted, because a purchase row stores the returned value in
            // RIFMOVMAG.
            const QVariant mov = MovimentaRigaDemo(w, m);
            movimentata = movimentata || mov.isValid();
            if (f.acquisto) riga.push_back({S("RIFMOVMAG"), mov});
        }
        w.inserisci(f.acquisto ? "RIGHEFATTURECAR" : "RIGHE", riga);
        if (!r.conta) continue;
        imponibile += r.importo;
        // QVariant compares numbers by value, so the int 22 of the kit rows and a 64-bit 22 would
        // join the same group.
        auto g = std::find_if(gruppi.begin(), gruppi.end(), [&](const auto& x) { return x.first == r.codIva; });
        if (g == gruppi.end()) gruppi.emplace_back(r.codIva, r.importo);
        else g->second += r.importo;
    }

    ParametriSql testata{{S("ID"), id},
                         {S("LINEA"), S(linea)},
                         {S("TIPODOCUMENTO"), tipo},
                         {S("DATADOCUMENTO"), data},
                         {S("NDOCUMENTO"), numero},
                         {S("OPERATORE"), 1},
                         {colonnaPersona, S(f.persona)},
                         {S("SCARICATO"), movimentata ? 1 : 0},
                         {S("PAGATO"), S("0")},
                         {S("STAMPATO"), S("0")},
                         {S("REGISTRATO"), S("0")},
                         {S("SPESETRASPORTO"), 0},
                         {S("SPESEIMBALLO"), 0},
                         {S("SPESEBANCARIE"), 0},
                         {S("TOTALEMERCE"), arrotonda2(imponibile)},
                         {S("NETTOMERCE"), arrotonda2(imponibile)},
                         {S("TOTALEIMPONIBILE"), arrotonda2(imponibile)}};
    double iva = 0;
    // Header columns are numbered from 1, and at most five sets are filled: the first group goes
    // to IMPONIBILE1, CODIVA1 and so on.
    for (std::size_t k = 0; k < gruppi.size() && k < 5; ++k) {
        const QString n = QString::number(k + 1);
        const auto a = w.riga(S("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :C"),
                              {{S("C"), gruppi[k].first}});
        // A code that is not in CODIVA, or one with a null rate, counts as 0%.
        const double aliquota = a && !(*a)[0].isNull() ? (*a)[0].asFloat() : 0;
        // VAT is worked out on the group's sum, not per row: two rows of 10.03 at 22% give 20.06
        // and 4.41, where rounding each row would give 4.42.
        const double imposta = arrotonda2(gruppi[k].second * aliquota / 100.0);
        iva += imposta;
        testata.push_back({S("IMPONIBILE") + n, arrotonda2(gruppi[k].second)});
        testata.push_back({S("CODIVA") + n, gruppi[k].first});
        testata.push_back({S("PERCIVA") + n, aliquota});
        testata.push_back({S("IMPOSTA") + n, imposta});
        // The exemption wording needs a code that exists and has rate 0; it is cut to 12
        // characters on purchases and 18 on sales.
        if (aliquota == 0 && a) testata.push_back({S("ESENZIONE") + n, (*a)[1].asString().left(f.acquisto ? 12 : 18)});
    }
    double bollo = 0;
    // The extra columns pass straight to the header; ARTICOLO15A, matched by its exact name, is
    // also kept for the document total.
    for (const auto& [c, v] : f.altro) {
        testata.push_back({c, v});
        if (c == QLatin1String("ARTICOLO15A")) bollo = v.toDouble();
    }
    // The stamp duty enters neither the taxable amount nor the VAT: 125.00 of exempt rows, 0 of
    // VAT and 2.00 of duty make 127.00.
    const double totale = arrotonda2(imponibile + iva + bollo);
    testata.push_back({S("TOTALEIVA"), arrotonda2(iva)});
    testata.push_back({S("TOTALEDOCUMENTO"), totale});
    testata.push_back({S("TOTNETTODAPAGARE"), totale});
    w.inserisci(tabella, testata);
}

// What the invoice's transport data and second page choose from: two
// carriers, the port terms, an appearance of goods, the company's transport
// defaults and a currency with its rate. Each only where it is missing.
void datiTrasportoValuta(Scrittura& w)
{
    const struct {
        const char *tabella, *codice, *descrizione;
    } voci[] = {
        {"VETTORI", "V02", "Corriere Espresso Nord S.p.A."},
        {"PORTO", "F", "Franco"},
        {"PORTO", "A", "Assegnato"},
        {"ASPETTO", "SC", "Scatole"},
    };
    for (const auto& v : voci) {
        const QString tabella = QLatin1String(v.tabella);
        // The code alone decides: an entry already present keeps its own description.
        if (w.riga(S("SELECT 1 FROM ") + tabella + S(" WHERE CODICE = :C"), {{S("C"), S(v.codice)}})) continue;
        w.inserisci(v.tabella, {{S("CODICE"), S(v.codice)}, {S("DESCRIZIONE"), S(v.descrizione)}});
    }
    if (!w.riga(S("SELECT 1 FROM DIVISE WHERE CODICE = 2"), {}))
        w.inserisci("DIVISE", {{S("CODICE"), 2}, {S("DESCRIZIONE"), S("Dollaro USA")}, {S("CAMBIO"), 1.25}});
    // The port default holds a code, but the appearance default holds the description "Scatole",
    // not the code SC. V01 is not among the carriers written above.
    const char* predefiniti[][2] = {
        {"PortoDefault", "F"},         {"TrasportoACuraDefault", "VETTORE"}, {"VettoreDefault", "V01"},
        {"DataInizioTraspDefault", "1"}, {"OraInizioTraspDefault", "1"},     {"ColliDefault", "1"},
        {"AspettoBeniDefault", "Scatole"},
        // Kits print as one priced line with their components, in notes
        // and invoices.
        {"StampaDistinteDDT", "1"},
    };
    for (const auto& p : predefiniti) {
        // Looks at the company-wide row only: a setting of the same name held by a single user
        // does not stop the insert, which leaves UTENTE unset.
        if (w.riga(S("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"), {{S("NOME"), S(p[0])}})) continue;
        w.esegui(S("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                 {{S("NOME"), S(p[0])}, {S("TESTO"), S(p[1])}});
    }
}

} // namespace

void CaricaFattureDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Purchase rows stand for the whole set, since the invoices are committed together; rows a
    // user typed have the same effect.
    if (w.riga(S("SELECT FIRST 1 1 FROM RIGHEFATTURECAR"), {})) return;
    if (!w.riga(S("SELECT 1 FROM LINEE WHERE NOME = 'FT1'"), {}) || !w.riga(S("SELECT 1 FROM LINEE WHERE NOME = 'FCAR1'"), {}))
        return;
    // The invoices move the stock under the demo's sale and purchase causals.
    for (const auto& [tipo, causale] : {std::pair{"FTV", "SV"}, std::pair{"FTA", "CA"}})
        w.esegui(S("UPDATE TIPIDOC SET CAUMAG = :CAUSALE WHERE TIPODOCUMENTO = :TIPO AND COALESCE(CAUMAG, '') = '' AND "
                   "EXISTS (SELECT 1 FROM CAUMAG1 WHERE CODICE = :CAUSALE)"),
                 {{S("CAUSALE"), S(causale)}, {S("TIPO"), S(tipo)}});
    datiTrasportoValuta(w);

    // Sales, moved: sweaters and the fixing kit, its components carrying
    // the kit's price to the cent.
    Fattura kit{false, "C0003", {}, true, {}};
    if (auto r = rigaArticolo(w, "MAGL002", nullptr, 3, false)) kit.righe.push_back(*r);
    const auto prezzoKit = w.riga(S("SELECT PREZZOVENDITA, UDM FROM ANAMAG WHERE CODICE = 'KIT05'"), {});
    if (prezzoKit) {
        // The head is a text row with a unit and a VAT code added; its price stays empty because
        // the components carry it.
        RigaFattura testa = rigaTesto(warf::distinta::ComponiTestataKit(warf::distinta::TipoTestataKit::NoScaricoEsplosione,
                                                                         S("KIT05"), S("0"), 1.0));
        testa.udm = (*prezzoKit)[1].asString().trimmed();
        testa.codIva = 22;
        kit.righe.push_back(testa);
        const double prezzo = (*prezzoKit)[0].asFloat();
        const char* componenti[] = {"VITE05", "DADO05", "RON05"};
        double resto = prezzo;
        for (std::size_t i = 0; i < std::size(componenti); ++i) {
            auto r = rigaArticolo(w, componenti[i], nullptr, 1, false, 22);
            if (!r) continue;
            // The first two components take a rounded third and the last takes what is left, so a
            // price of 1.00 splits into 0.33, 0.33 and 0.34. If one of the first two is missing,
            // its share stays in resto and falls to the last.
            const double quota = i + 1 < std::size(componenti) ? arrotonda2(prezzo / std::size(componenti)) : arrotonda2(resto);
            resto -= quota;
            r->prezzo = quota;
            r->importo = quota;
            // The components leave the stock alone; on this invoice the sweater row is the one
            // that moves.
            r->movimenta = false;
            kit.righe.push_back(*r);
        }
        kit.righe.push_back(rigaTesto(warf::distinta::ChiusuraKit(warf::distinta::TipoTestataKit::NoScaricoEsplosione)));
    }
    if (!kit.righe.empty()) scriviFattura(w, kit, data);

    // Sales under the letter of intent of a customer that holds one (its
    // protocol, as the header takes it on hooking the customer): non-taxable
    // rows over the stamp-duty threshold, not moved yet.
    QString clienteEsente = S("C0002");
    QVariant protocollo = QStringLiteral("%1010912345678-000002").arg(data.year() % 100, 2, 10, QLatin1Char('0'));
    QVariant dataProtocollo = QDate(data.year(), 1, 9);
    // Customer, protocol and date are replaced together, so that the fallback customer never gets
    // another customer's letter. The lowest code wins, and a null date stays empty.
    if (const auto l = w.riga(S("SELECT FIRST 1 CODICE, PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE FROM CLIENTI "
                                "WHERE COALESCE(PROTOCOLLOESAGENZIAENTRATE, '') <> '' ORDER BY CODICE"),
                              {})) {
        clienteEsente = (*l)[0].asString();
        protocollo = (*l)[1].asString();
        dataProtocollo = (*l)[2].isNull() ? QVariant() : QVariant((*l)[2].asDate());
    }
    // Held in a variable because Fattura keeps only the pointer; the bytes of a temporary would be
    // gone before scriviFattura reads them.
    const QByteArray personaEsente = clienteEsente.toUtf8();
    Fattura esente{false, personaEsente.constData(), {}, false,
                   {{S("PROTOCOLLOESAGENZIAENTRATE"), protocollo},
                    {S("DATAPROTESAGENZIAENTRATE"), dataProtocollo},
                    {S("ARTICOLO15A"), 2.0},
                    {S("BOLLO"), S("Bollo")}}};
    // value(0) gives an empty text when the setting is missing, and this invoice is then left out.
    const QString esenzione = w.colonna(S("SELECT TESTO FROM TABX WHERE NOME = 'CodiceIVAEsenzione'"), {}).value(0);
    if (!esenzione.isEmpty() && w.riga(S("SELECT 1 FROM CODIVA WHERE CODICE = :C"), {{S("C"), esenzione.toLongLong()}})) {
        // Both sizes get the exemption code in place of the article's own, so they end up in one
        // VAT group.
        if (auto r = rigaArticolo(w, "CAMI001", "M", 3, false, esenzione.toLongLong())) esente.righe.push_back(*r);
        if (auto r = rigaArticolo(w, "CAMI001", "L", 2, false, esenzione.toLongLong())) esente.righe.push_back(*r);
        if (!esente.righe.empty()) scriviFattura(w, esente, data);
    }

    // Purchase, loaded: yarn and buttons with the supplier's codes, its
    // registration data.
    Fattura acquisto{true, "F0001", {}, true,
                     {{S("DATAREGISTRAZIONE"), data}, {S("NREGISTRAZIONE"), 1}, {S("NPROTOCOLLO"), 1},
                      {S("DATAARRIVOMERCE"), data}}};
    if (auto r = rigaArticolo(w, "FILO001", nullptr, 25, true)) {
        // Set before the push, which copies the row. The button row below is written without a
        // supplier code.
        r->codiceCliFor = S("TA-MERINO");
        acquisto.righe.push_back(*r);
    }
    if (auto r = rigaArticolo(w, "BOTT001", nullptr, 10, true)) acquisto.righe.push_back(*r);
    if (!acquisto.righe.empty()) scriviFattura(w, acquisto, data);
    tr.commit();
}

} // namespace warfdemo
