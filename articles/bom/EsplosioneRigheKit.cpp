#include "articles/bom/EsplosioneRigheKit.h"

#include <cmath>
#include <utility>

#include "articles/bom/EsplosioneKit.h"
#include "articles/bom/TagDistintaDescrizione.h"
#include "framework/util/Testo.h"

namespace warf::distinta {

namespace {

const QString kNoStampaFt = QStringLiteral("<NOSTAMPAFT>");

QString estensioneOZero(const QString& e) { return e.isEmpty() ? QStringLiteral("0") : e; }

// The VAT code of a rewritten head: the document's proposal, else the kit's.
QVariant ivaTestata(const TKitInRiga& k)
{
    const QString doc = k.CodIvaDocumento.trimmed();
    if (!doc.isEmpty()) {
        bool ok = false;
        const int n = doc.toInt(&ok);
        return ok ? QVariant(n) : QVariant(doc);
    }
    return k.CodIvaKit != 0 ? QVariant(k.CodIvaKit) : QVariant();
}

bool conSconti(const TKitInRiga& k) { return k.Sconto1 != 0 || k.Sconto2 != 0 || k.Sconto3 != 0; }

void sconti(TValoriRigaKit& v, const TKitInRiga& k)
{
    v.Sconto1 = k.Sconto1;
    v.Sconto2 = k.Sconto2;
    v.Sconto3 = k.Sconto3;
}

TRigaEsplosa testoSolo(const QString& descrizione)
{
    TRigaEsplosa r;
    r.Valori.Descrizione = descrizione;
    return r;
}

TRigaEsplosa perNuovoInserimento()
{
    TRigaEsplosa r;
    r.PerNuovoInserimento = true;
    return r;
}

bool segnaposto(const TComponenteRigheKit& c, const TKitInRiga& k)
{
    return c.Codice == k.CodCompNullo && c.Estensione == k.EstCompNullo;
}

// Modes 1 to 5: the ticked components, linked to their articles.
void componentiSelezionati(std::vector<TRigaEsplosa>& righe, const TKitInRiga& k,
                           const std::vector<TComponenteRigheKit>& componenti)
{
    for (const TComponenteRigheKit& c : componenti) {
        if (c.Codice.isEmpty() || !c.Selezionato || segnaposto(c, k)) continue;
        TRigaEsplosa r;
        r.Valori.Codice = c.Codice;
        r.Valori.Estensione = c.Estensione;
        r.Valori.Descrizione = c.Descrizione;
        r.Valori.Quantita = c.Quantita * k.Quantita;
        if (c.NoStampaFt) r.Valori.Note = kNoStampaFt;
        r.Collegamento = TCollegamentoRigaKit::PerCodice;
        r.CodiceCollegamento = c.Codice;
        r.EstensioneCollegamento = c.Estensione;
        // Discounts typed in the dialog replace the article's; none typed
        // leave what the link gave.
        if (conSconti(k)) sconti(r.DopoCollegamento, k);
        r.RicalcolaImporto = true;
        righe.push_back(std::move(r));
    }
}

// Modes 7 and 8: every component of the bill with a code, priced by its
// share of the kit price (or by the sub-kit's band).
void componentiRipartiti(std::vector<TRigaEsplosa>& righe, const TKitInRiga& k,
                         const std::vector<TComponenteRigheKit>& componenti, bool conCodice, bool sottoKit)
{
    std::vector<const TComponenteRigheKit*> validi;
    for (const TComponenteRigheKit& c : componenti)
        if (!c.Codice.isEmpty()) validi.push_back(&c);
    // The spread runs over the rows that are written, so that their amounts
    // add up to the kit price.
    std::vector<double> prezzi;
    if (sottoKit) {
        for (const TComponenteRigheKit* c : validi)
            prezzi.push_back(c->PrezzoFascia == 0 || c->PrezzoFascia == -1 ? c->Prezzo : c->PrezzoFascia);
    } else if (k.Ripartizione == TRipartizioneKit::RestoAllUltimo) {
        prezzi = PrezziDistintaRestoUltimo(k.PrezzoKit, componenti);
    } else {
        std::vector<TVoceRipartizione> voci;
        for (const TComponenteRigheKit* c : validi) voci.push_back({c->Prezzo, c->Quantita});
        prezzi = RipartisciPrezzoKit(k.PrezzoKit, voci);
    }
    for (size_t i = 0; i < validi.size(); ++i) {
        const TComponenteRigheKit& c = *validi[i];
        TRigaEsplosa r;
        // With its code the row is decoded first; the kit's values then win
        // over the article's.
        TValoriRigaKit* v = &r.Valori;
        if (conCodice) {
            r.Valori.Codice = c.Codice;
            r.Valori.Estensione = c.Estensione;
            r.Collegamento = TCollegamentoRigaKit::Decodifica;
            r.CodiceCollegamento = c.Codice;
            r.EstensioneCollegamento = c.Estensione;
            v = &r.DopoCollegamento;
        }
        v->Descrizione = c.Descrizione;
        v->Quantita = c.Quantita * k.Quantita;
        if (c.InAnagrafica) {
            v->Udm = c.Udm;
            v->CodIva = c.CodIva;
        }
        v->Prezzo = prezzi[i];
        sconti(*v, k);
        v->Provvigione = k.Provvigione;
        if (c.NoStampaFt) v->Note = kNoStampaFt;
        r.RicalcolaImporto = true;
        righe.push_back(std::move(r));
    }
}

} // namespace

TModoRigheKit ModoRigheKitDaScelta(const QString& scelta)
{
    static const char* const kTesti[] = {"SOLO IMPIANTO",
                                         "SENZA PREZZI",
                                         "CON PREZZI",
                                         "SOLO DISTINTA",
                                         "SOLO IMPIANTO PREZZO",
                                         "SENZA ESPLOSIONE",
                                         "SENZA PREZZI NO SCARICO ESPL",
                                         "CON PREZZI NO SCARICO ESPL"};
    for (int i = 0; i < 8; ++i)
        if (scelta == QLatin1String(kTesti[i])) return static_cast<TModoRigheKit>(i + 1);
    return TModoRigheKit::Annulla;
}

std::vector<double> PrezziDistintaRestoUltimo(double prezzoKit, const std::vector<TComponenteRigheKit>& componenti)
{
    std::vector<double> prezzi;
    double totale = 0;
    // The components priced are counted against the rows of the bill: with
    // a row without code among them none of them is the last.
    size_t n = 0;
    for (const TComponenteRigheKit& c : componenti) {
        if (c.Codice.isEmpty()) continue;
        ++n;
        const double q = c.Quantita, p = Arrotonda(2, c.Prezzo);
        const bool forfait = q <= 0.01;
        if (n < componenti.size()) {
            prezzi.push_back(p);
            totale += forfait ? p : Arrotonda(2, q * p);
        } else if (forfait) {
            prezzi.push_back(std::fabs(prezzoKit - (totale + p)) <= 0.005 ? p : Arrotonda(2, prezzoKit - totale));
        } else {
            prezzi.push_back(std::fabs(prezzoKit - (totale + Arrotonda(2, q * p))) <= 0.005
                                 ? p
                                 : Arrotonda(2, (prezzoKit - totale) / q));
        }
    }
    return prezzi;
}

QString DescrizioneConPrezzi(const QString& apertura, const QString& codice, const QString& estensione)
{
    const QString testa = apertura.isEmpty() ? codice : apertura + QLatin1Char(' ') + codice;
    return testa + QLatin1Char('-') + estensioneOZero(estensione);
}

QString FasciaRiferimento(const QString& note)
{
    static const QString kTag = QStringLiteral("<FasciaRiferimento=");
    const qsizetype i = note.indexOf(kTag);
    if (i < 0) return QStringLiteral("0");
    // The first ">" of the whole notes closes the value: one of an earlier
    // tag leaves the band empty.
    const qsizetype fine = note.indexOf(QLatin1Char('>'));
    const qsizetype inizio = i + kTag.size();
    if (fine < inizio) return QString();
    const QString testo = note.mid(inizio, fine - inizio);
    bool ok = false;
    testo.toInt(&ok);
    return ok ? testo : QStringLiteral("0");
}

std::vector<TRigaEsplosa> EsplodiRigheKit(TModoRigheKit modo, const TKitInRiga& k,
                                         const std::vector<TComponenteRigheKit>& componenti, bool sottoKit)
{
    std::vector<TRigaEsplosa> righe;
    // The head, the components, the closing and the row for the next entry.
    righe.reserve(componenti.size() + 3);
    const int m = static_cast<int>(modo);
    if (modo == TModoRigheKit::SoloDistinta && k.SoloDistintaRipartita) {
        // The typed row stays, emptied of the kit; the bill's components
        // follow with the kit price spread, and no closing row.
        TRigaEsplosa t;
        t.Corrente = true;
        t.Valori.Codice = t.Valori.Estensione = t.Valori.Descrizione = t.Valori.Quantita = QVariant();
        righe.push_back(std::move(t));
        componentiRipartiti(righe, k, componenti, true, sottoKit);
        righe.push_back(perNuovoInserimento());
        return righe;
    }
    if (m >= 1 && m <= 5) {
        TRigaEsplosa t;
        t.Corrente = true;
        TValoriRigaKit& v = t.Valori;
        v.Codice = QVariant();
        v.Estensione = QVariant();
        TipoTestataKit tipo = TipoTestataKit::Sconosciuto;
        if (modo == TModoRigheKit::ConPrezzi) {
            v.Descrizione = DescrizioneConPrezzi(k.DescrStdArticoliComposti, k.CodiceDigitato, k.EstensioneDigitata);
            v.Udm = QVariant();
        } else if (TipoTestataDiModo(m, tipo)) {
            v.Descrizione = ComponiTestataKit(tipo, k.CodiceDigitato, estensioneOZero(k.EstensioneDigitata), k.Quantita);
            v.Udm = k.UdmKit;
            t.UdmSeVuota = true;
        }
        v.Quantita = v.Prezzo = v.Sconto1 = v.Sconto2 = v.Sconto3 = QVariant();
        v.CodIva = ivaTestata(k);
        if (modo == TModoRigheKit::SoloImpiantoPrezzo) {
            v.Quantita = k.Quantita;
            // The article is linked as typed: an empty extension is the
            // article without one.
            t.Collegamento = TCollegamentoRigaKit::PerCodice;
            t.CodiceCollegamento = k.CodiceDigitato;
            t.EstensioneCollegamento = k.EstensioneDigitata;
        }
        // The amount the typed kit had leaves the row with its price.
        t.RicalcolaImporto = true;
        t.Elimina = modo == TModoRigheKit::SoloDistinta;
        righe.push_back(std::move(t));
        componentiSelezionati(righe, k, componenti);
        if (TipoTestataDiModo(m, tipo)) righe.push_back(testoSolo(ChiusuraKit(tipo)));
        righe.push_back(perNuovoInserimento());
    } else if (modo == TModoRigheKit::SenzaEsplosione) {
        TRigaEsplosa t;
        t.Corrente = true;
        t.Valori.Descrizione = k.DescrizioneKit;
        t.Valori.Udm = k.UdmKit;
        t.UdmSeVuota = true;
        t.Valori.CodIva = ivaTestata(k);
        t.Collegamento = TCollegamentoRigaKit::PerCodice;
        t.CodiceCollegamento = k.CodiceRiga;
        t.EstensioneCollegamento = k.EstensioneRiga;
        // The dialog's quantity, discounts and commission stand over what
        // the link proposes.
        for (TValoriRigaKit* v : {&t.Valori, &t.DopoCollegamento}) {
            v->Quantita = k.Quantita;
            sconti(*v, k);
            v->Provvigione = k.Provvigione;
        }
        t.RicalcolaImporto = true;
        righe.push_back(std::move(t));
    } else if (modo == TModoRigheKit::SenzaPrezziNoScarico || modo == TModoRigheKit::ConPrezziNoScarico) {
        const bool conCodice = modo == TModoRigheKit::ConPrezziNoScarico;
        TRigaEsplosa t;
        t.Corrente = true;
        t.Valori.Descrizione =
            ComponiTestataKit(TipoTestataKit::NoScaricoEsplosione, k.CodiceRiga,
                              k.EstensioneRiga.isEmpty() && k.EstensioneZeroNoScarico ? QStringLiteral("0")
                                                                                       : k.EstensioneRiga,
                              k.Quantita);
        t.Valori.Udm = k.UdmKit;
        t.UdmSeVuota = true;
        t.Valori.Provvigione = k.Provvigione;
        t.Valori.CodIva = ivaTestata(k);
        if (conCodice) t.Valori.Codice = t.Valori.Estensione = QVariant();
        t.RicalcolaImporto = true;
        righe.push_back(std::move(t));
        componentiRipartiti(righe, k, componenti, conCodice, sottoKit);
        righe.push_back(testoSolo(ChiusuraKit(TipoTestataKit::NoScaricoEsplosione)));
        righe.push_back(perNuovoInserimento());
    }
    return righe;
}

} // namespace warf::distinta
