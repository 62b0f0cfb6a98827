// The set path in steps over the periods of one warehouse
// (TRicalcoloProgMag::Passaggio): one read of the warehouse's stock
// movements feeds every period's accumulation, each period finds its own
// articles on the reads, and is computed and stored in the order the
// database gives texts.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Decimal.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace warf {

using namespace ricalcolo;

namespace {

// While the warehouse is read the caller is called every few thousand rows,
// so that the user can still cancel.
constexpr qint64 kRighePerChiamata = 20000;

// A quantity of three decimals to two, half away from zero, as the archive
// casts it.
std::int64_t centesimi(std::int64_t millesimi)
{
    return millesimi >= 0 ? (millesimi + 5) / 10 : -((-millesimi + 5) / 10);
}

// What a new opening takes of a closed row's figures: its stock, its
// average price and its defective stock.
constexpr int kCopiate = 3;
constexpr double TValoriProgMag::*kFigureCopiate[kCopiate] = {
    &TValoriProgMag::QUANTITAPRESENTE, &TValoriProgMag::PREZZOMEDIO, &TValoriProgMag::QUANTITADIFETT};
enum { kGiacenza, kPrezzo, kDifettosa };

// The column of RigheProgressivoConValori that holds the figure `f`.
int colonnaConValori(double TValoriProgMag::*f)
{
    int i = 0;
    while (ColonneScritte[i].valore != f) ++i;
    return 7 + i;   // after ID, UBICAZIONE, GIACENZAINIZIALEDIF, COD, EST, CODICE, ESTENSIONE
}

// A stock movement as a scan gives it (colonneScansione), its causal found.
struct MovimentoLetto {
    const CausaleInsieme* causale = nullptr;
    bool apertura = false;
    bool giornoNullo = true, quantitaNulla = true, prezzoNullo = true, rifNullo = true, nrigaNulla = true;
    std::int64_t giorno = 0, id = 0, q = 0, giornoRif = 0, nriga = 0;
    double prezzo = 0;
};

} // namespace

struct TRicalcoloProgMag::Passaggio::Dati {
    struct PeriodoPassaggio {
        ricalcolo::Periodo periodo;
        Articoli quali;
        AccumuloArticolo::Giorni giorni;
        bool soloCambiate = false;
        // The rows read that belong to no article's state: without a code,
        // or not the lowest id of their article.
        std::vector<int> altre;
        // With soloCambiate, what each article's row holds (by article; none
        // past the end): kept beside the states, which the scan of every
        // movement walks, not in them.
        std::vector<std::optional<RigaMemorizzata>> memorizzate;
        const RigaMemorizzata* memorizzata(size_t articolo) const
        {
            return articolo < memorizzate.size() && memorizzate[articolo] ? &*memorizzate[articolo] : nullptr;
        }
        // The figures of the rows ScriviApertura wrote (by article; none
        // past the end), which Calcola hands on as they are.
        std::vector<std::optional<TValoriProgMag>> scritte;
        const TValoriProgMag* scritta(size_t articolo) const
        {
            return articolo < scritte.size() && scritte[articolo] ? &*scritte[articolo] : nullptr;
        }
        // Its articles in order (elenco), kept from one call to the next
        // until a read or a write changes what the period holds.
        std::optional<std::vector<size_t>> elencoOrdinato;
        // With soloCambiate, the decimals of the columns of kFigureCopiate
        // as the rows' read describes them (0: a column of another type).
        int scale[kCopiate] = {};
        // After a storing Calcola with soloCambiate: the figures of
        // kFigureCopiate each article's row holds (by article; none past the
        // end), what a new opening copies of it.
        struct Chiusa {
            double figure[kCopiate] = {};
        };
        std::vector<std::optional<Chiusa>> chiuse;
    };
    // An article in one period: its accumulation, whether it moved there,
    // its row as read (of the lowest id, as CaricaArticolo takes it; what
    // is stored in it in the period's memorizzate) then as stored, and its
    // stock at two decimals per movement.
    struct Stato {
        AccumuloArticolo accumulo;
        bool conRiga = false, movimentato = false, conCentesimi = false;
        int id = 0;
        QString ubicazione;
        double giacenzaInizialeDif = 0;
        std::int64_t centesimi = 0;
    };
    // An article of the warehouse, as first read (rows first, then orders,
    // then movements), with its key.
    struct Articolo {
        std::string chiave;
        size_t finecodice = 0;   // where the code ends in the key
        QString codice, estensione;
        bool conOrdini = false;
    };

    std::vector<PeriodoPassaggio> periodi;
    std::vector<Articolo> articoli;
    std::vector<Stato> stati;   // article by article, each with its periods
    std::unordered_map<std::string, size_t> indice;
    CausaliPerCodice causali;
    std::vector<bool> calcolati;
    bool letto = false;
    std::string k;
    // The key of the last article found and its place: a read that gives
    // an article's rows one after the other looks it up once.
    std::string ultima;
    size_t ultimo = 0;
    bool conUltimo = false;

    Stato& stato(size_t articolo, int periodo) { return stati[articolo * periodi.size() + size_t(periodo)]; }

    // The article of the key in columns `colonna` and `colonna + 1` of the
    // current row, added when new.
    size_t articolo(const plat::Statement& s, int colonna)
    {
        const QByteArrayView codice = s.textAt(colonna), estensione = s.textAt(colonna + 1);
        ChiaveArticolo(codice, estensione, k);
        if (conUltimo && k == ultima) return ultimo;
        const auto [it, nuovo] = indice.try_emplace(k, articoli.size());
        ultima = k;
        ultimo = it->second;
        conUltimo = true;
        if (nuovo) {
            Articolo a;
            a.chiave = k;
            a.finecodice = k.find('\0');
            a.codice = QString::fromUtf8(codice);
            // An extension the scan reads missing is an empty one, as the
            // other reads give it.
            a.estensione = QString::fromUtf8(estensione.isNull() ? QByteArrayView("", 0) : estensione);
            articoli.push_back(std::move(a));
            stati.resize(stati.size() + periodi.size());
        }
        return it->second;
    }

    // The articles that `tiene` keeps, in order of code and extension as
    // the database orders texts.
    template <class F>
    std::vector<size_t> ordinati(F tiene) const
    {
        std::vector<size_t> r;
        for (size_t i = 0; i < articoli.size(); ++i)
            if (tiene(i)) r.push_back(i);
        auto parti = [this](size_t i) {
            const Articolo& a = articoli[i];
            const QByteArrayView chiave(a.chiave.data(), qsizetype(a.chiave.size()));
            return std::pair{chiave.first(qsizetype(a.finecodice)), chiave.sliced(qsizetype(a.finecodice) + 1)};
        };
        std::sort(r.begin(), r.end(), [&](size_t x, size_t y) {
            const auto [cx, ex] = parti(x);
            const auto [cy, ey] = parti(y);
            const int c = ConfrontaTesti(cx, cy);
            return c != 0 ? c < 0 : ConfrontaTesti(ex, ey) < 0;
        });
        return r;
    }

    const std::vector<size_t>& elenco(int p)
    {
        PeriodoPassaggio& pp = periodi[size_t(p)];
        if (!pp.elencoOrdinato) {
            const Articoli& q = pp.quali;
            pp.elencoOrdinato = ordinati([&](size_t i) {
                const Stato& s = stati[i * periodi.size() + size_t(p)];
                return (q.righe && s.conRiga) || (q.movimentati && s.movimentato) || (q.ordini && articoli[i].conOrdini);
            });
        }
        return *pp.elencoOrdinato;
    }
    // What the periods hold changes: their lists are sorted again.
    void cambiati()
    {
        for (PeriodoPassaggio& pp : periodi) pp.elencoOrdinato.reset();
    }

    // The engine's row in hand made the article's, as its state in the
    // period holds it.
    static void inRiga(TRicalcoloProgMag& m, const Articolo& a, const Stato& s)
    {
        m.codice_ = a.codice;
        m.estensione_ = a.estensione;
        m.id_ = s.id;
        m.ubicazione_ = s.ubicazione;
        m.giacenzaInizialeDif_ = s.giacenzaInizialeDif;
    }
    // The first of `n` progressive row ids drawn at once.
    static qint64 primoDiIdEstratti(TRicalcoloProgMag& m, qint64 n)
    {
        plat::Statement& g = m.istruzione(
            m.stGeneratoreBlocco_, QStringLiteral("SELECT GEN_ID(IDPROGMAGCOUNTER, CAST(:N AS BIGINT)) FROM RDB$DATABASE"));
        g.setParam(QStringLiteral("N"), n);
        g.execQuery();
        const qint64 primo = g.field(0).asInt64() - n + 1;
        g.close();
        return primo;
    }
};

TRicalcoloProgMag::Passaggio::Passaggio(TRicalcoloProgMag& motore) : motore_(motore), d_(std::make_unique<Dati>()) {}

TRicalcoloProgMag::Passaggio::~Passaggio() = default;

int TRicalcoloProgMag::Passaggio::AggiungiPeriodo(const ricalcolo::Periodo& periodo, const Articoli& quali,
                                                  bool soloCambiate)
{
    if (d_->letto) throw std::logic_error("period added to a pass already read");
    if (!d_->periodi.empty() && d_->periodi.front().periodo.magazzino != periodo.magazzino)
        throw std::logic_error("periods of two warehouses in one pass");
    Dati::PeriodoPassaggio pp;
    pp.periodo = periodo;
    pp.quali = quali;
    pp.giorni = AccumuloArticolo::Giorni::DelPeriodo(periodo);
    pp.soloCambiate = soloCambiate;
    d_->periodi.push_back(std::move(pp));
    d_->calcolati.push_back(false);
    return int(d_->periodi.size()) - 1;
}

namespace {

// The rows of the period into each article's state: their ids, locations
// and opening defective stock (read with `righe`), and what they hold when
// the period writes only what changes (read with `conValori`).
template <class Dati, class Durante>
bool leggiRighe(Dati& d, plat::Statement& righe, plat::Statement& conValori, const Istruzioni& istruzioni, int p,
                Durante& durante)
{
    const bool valori = d.periodi[size_t(p)].soloCambiate;
    std::vector<int>& altre = d.periodi[size_t(p)].altre;
    altre.clear();
    auto& memorizzate = d.periodi[size_t(p)].memorizzate;
    memorizzate.clear();
    d.cambiati();
    d.periodi[size_t(p)].chiuse.clear();
    plat::Statement& st = valori ? conValori : righe;
    istruzioni.Lega(st, d.periodi[size_t(p)].periodo, QString(), QString());
    st.decodeRows = false;
    st.execQuery();
    if (valori)
        for (int k = 0; k < kCopiate; ++k) {
            const plat::FieldDef& f = st.fieldDef(colonnaConValori(kFigureCopiate[k]));
            d.periodi[size_t(p)].scale[k] = f.type == plat::FieldType::Numeric ? f.scale : 0;
        }
    for (; !st.eof(); st.next()) {
        if (!durante(st)) return false;
        const int id = int(st.integerAt(0));
        if (st.isNullAt(3)) {
            altre.push_back(id);
            continue;
        }
        const size_t a = d.articolo(st, 3);
        auto& s = d.stato(a, p);
        if (s.conRiga && id >= s.id) {
            altre.push_back(id);
            continue;
        }
        if (s.conRiga) altre.push_back(s.id);
        s.conRiga = true;
        s.id = id;
        s.ubicazione = QString::fromUtf8(st.textAt(1));
        s.giacenzaInizialeDif = st.numberAt(2);
        if (valori) {
            if (memorizzate.size() <= a) memorizzate.resize(a + 1);
            memorizzate[a] = RigaMemorizzata::DallaRiga(st, 5);
        }
    }
    st.close();
    return true;
}

// The causals a scan has met, by the code as it read it: a warehouse's
// movements name few causals, each looked up once.
class CausaliViste {
public:
    explicit CausaliViste(CausaliPerCodice& causali) : causali_(causali) {}
    // As CausaliPerCodice::Trova.
    const CausaleInsieme* Trova(const plat::Statement& s, int colonna, bool& apertura)
    {
        if (s.isNullAt(colonna)) return causali_.Trova(s, colonna, apertura);
        const QByteArrayView codice = s.textAt(colonna);
        for (const Vista& v : viste_)
            if (v.codice == codice) {
                apertura = v.apertura;
                return v.causale;
            }
        const CausaleInsieme* c = causali_.Trova(s, colonna, apertura);
        if (viste_.size() < kMassimo) viste_.push_back({codice.toByteArray(), c, apertura});
        return c;
    }

private:
    static constexpr size_t kMassimo = 64;
    struct Vista {
        QByteArray codice;
        const CausaleInsieme* causale;
        bool apertura;
    };
    CausaliPerCodice& causali_;
    std::vector<Vista> viste_;
};

// A stock movement of article `a` added to the periods from `primo` to
// `ultimo`.
template <class Dati>
inline void aggiungiMovimento(Dati& d, size_t a, int primo, int ultimo, const MovimentoLetto& m)
{
    for (int p = primo; p <= ultimo; ++p) {
        auto& s = d.stato(a, p);
        const AccumuloArticolo::Giorni& g = d.periodi[size_t(p)].giorni;
        s.accumulo.Movimento(g, m.causale, m.apertura, m.giornoNullo, m.giorno, m.id, m.quantitaNulla, m.q,
                             m.prezzoNullo, m.prezzo, m.rifNullo, m.giornoRif, m.nrigaNulla, m.nriga);
        if (m.giornoNullo || m.giorno < g.primo || m.giorno > g.ultimo) continue;
        s.movimentato = true;
        if (m.causale && m.causale->totale && !m.quantitaNulla) {
            s.centesimi += centesimi(m.q * m.causale->moltiplicatori[0]);
            s.conCentesimi = true;
        }
    }
}

// The stock movements read with `scansione` (bound by the caller), each
// added to the periods from `primo` to `ultimo`: its columns read once,
// whatever the periods.
template <class Dati, class Durante>
bool leggiMovimenti(Dati& d, plat::Statement& scansione, int primo, int ultimo, Durante& durante)
{
    scansione.decodeRows = false;
    d.cambiati();
    CausaliViste causali(d.causali);
    MovimentoLetto m;
    for (scansione.execQuery(); !scansione.eof(); scansione.next()) {
        if (!durante(scansione)) return false;
        if (scansione.isNullAt(0)) continue;
        const size_t a = d.articolo(scansione, 0);
        m.causale = causali.Trova(scansione, 2, m.apertura);
        m.giornoNullo = scansione.isNullAt(3);
        m.quantitaNulla = scansione.isNullAt(5);
        m.giorno = GiornoDi(scansione, 3);
        m.q = scansione.integerAt(5);
        m.id = scansione.integerAt(4);
        m.prezzoNullo = scansione.isNullAt(6);
        m.rifNullo = scansione.isNullAt(7);
        m.nrigaNulla = scansione.isNullAt(8);
        m.prezzo = scansione.numberAt(6);
        m.giornoRif = GiornoDi(scansione, 7);
        m.nriga = scansione.integerAt(8);
        aggiungiMovimento(d, a, primo, ultimo, m);
    }
    scansione.close();
    return true;
}

} // namespace

bool TRicalcoloProgMag::Passaggio::Leggi(const std::function<bool()>& avanza)
{
    Dati& d = *d_;
    TRicalcoloProgMag& m = motore_;
    if (d.periodi.empty()) throw std::logic_error("pass without periods");
    d.letto = true;
    qint64 lette = 0;
    auto durante = [&](plat::Statement& s) {
        if (!avanza || ++lette % kRighePerChiamata != 0) return true;
        if (avanza()) return true;
        s.close();
        return false;
    };
    const ricalcolo::Periodo& primo = d.periodi.front().periodo;
    const Istruzioni& istruzioni = m.istruzioni_;

    plat::Statement& cs = m.istruzione(m.stCausaliInsieme_, [&] { return istruzioni.CausaliInsieme(); });
    istruzioni.Lega(cs, primo, QString(), QString());
    d.causali.Leggi(cs, istruzioni.impostazioni());

    const int n = int(d.periodi.size());
    plat::Statement& righe = m.istruzione(m.stRighePassaggio_, [&] { return istruzioni.RigheProgressivoPassaggio(); });
    plat::Statement& conValori =
        m.istruzione(m.stRigheConValori_, [&] { return istruzioni.RigheProgressivoConValori(); });
    for (int p = 0; p < n; ++p)
        if (!leggiRighe(d, righe, conValori, istruzioni, p, durante)) return false;

    // The orders of each period (they count up to its end), and which
    // articles have any.
    plat::Statement& ordini = m.istruzione(m.stOrdiniPassaggio_, [&] { return istruzioni.OrdiniMagazzinoTutti(); });
    auto numero = [&](int i) { return ordini.field(i).isNull() ? 0.0 : ordini.field(i).asFloat(); };
    d.cambiati();
    for (int p = 0; p < n; ++p) {
        istruzioni.Lega(ordini, d.periodi[size_t(p)].periodo, QString(), QString());
        for (ordini.execQuery(); !ordini.eof(); ordini.next()) {
            if (!durante(ordini)) return false;
            if (ordini.isNullAt(0)) continue;
            const size_t a = d.articolo(ordini, 0);
            d.articoli[a].conOrdini = true;
            d.stato(a, p).accumulo.Ordini(numero(2), numero(3), numero(4), numero(5));
        }
        ordini.close();
    }

    plat::Statement& scansione = m.istruzione(m.stScansioneInsieme_, [&] { return istruzioni.ScansioneMagazzino(); });
    istruzioni.Lega(scansione, primo, QString(), QString());
    return leggiMovimenti(d, scansione, 0, n - 1, durante);
}

void TRicalcoloProgMag::Passaggio::Aggiorna(int periodo, qint64 dopo)
{
    Dati& d = *d_;
    TRicalcoloProgMag& m = motore_;
    const Istruzioni& istruzioni = m.istruzioni_;
    for (size_t a = 0; a < d.articoli.size(); ++a) {
        Dati::Stato& s = d.stato(a, periodo);
        s.conRiga = false;
        s.id = 0;
        s.ubicazione.clear();
        s.giacenzaInizialeDif = 0;
    }
    d.periodi[size_t(periodo)].memorizzate.clear();
    auto sempre = [](plat::Statement&) { return true; };
    leggiRighe(d, m.istruzione(m.stRighePassaggio_, [&] { return istruzioni.RigheProgressivoPassaggio(); }),
               m.istruzione(m.stRigheConValori_, [&] { return istruzioni.RigheProgressivoConValori(); }), istruzioni,
               periodo, sempre);
    plat::Statement& dopoId = m.istruzione(m.stScansioneDopo_, [&] { return istruzioni.ScansioneDopo(); });
    dopoId.setParam(QStringLiteral("DOPO"), dopo);
    dopoId.setParam(QStringLiteral("MAG"), d.periodi[size_t(periodo)].periodo.magazzino);
    leggiMovimenti(d, dopoId, periodo, periodo, sempre);
}

bool TRicalcoloProgMag::Passaggio::ScriviApertura(int periodo, int da, const std::vector<MovimentiDaRighe>& movimenti,
                                                  qint64 dopo, const QDate& data)
{
    Dati& d = *d_;
    TRicalcoloProgMag& m = motore_;
    const Istruzioni& istruzioni = m.istruzioni_;
    if (d.calcolati[size_t(periodo)] || !d.calcolati[size_t(da)])
        throw std::logic_error("opening rows written out of the pass's order");
    Dati::PeriodoPassaggio& pp = d.periodi[size_t(periodo)];
    const Dati::PeriodoPassaggio& chiuso = d.periodi[size_t(da)];
    if (!pp.altre.empty() || pp.soloCambiate || !chiuso.soloCambiate) return false;
    for (size_t a = 0; a < d.articoli.size(); ++a)
        if (d.stato(a, periodo).conRiga) return false;
    for (const int scala : chiuso.scale)
        if (scala <= 0) return false;

    // The rows the copy would take, in its order: the closed period's rows
    // as its Calcola stored them (each the lowest of its article: the others
    // were zeroed), those whose stored stock is not zero.
    struct Copia {
        size_t articolo = 0;
        // Its stock, average price and defective stock in the units of
        // their columns, as stored.
        qint64 unita[kCopiate] = {};
    };
    std::vector<Copia> copie;
    for (const size_t a : d.elenco(da)) {
        if (a >= chiuso.chiuse.size() || !chiuso.chiuse[a]) continue;
        Copia c;
        c.articolo = a;
        for (int k = 0; k < kCopiate; ++k) {
            const std::optional<qint64> u = UnitaMemorizzate(chiuso.chiuse[a]->figure[k], chiuso.scale[k]);
            if (!u) return false;
            c.unita[k] = *u;
        }
        if (c.unita[kGiacenza] != 0) copie.push_back(c);
    }
    // The movements hold the stock and the price as the rows do: in
    // thousandths, and as the same double.
    const int scalaGiacenza = chiuso.scale[kGiacenza];
    if (scalaGiacenza > 3) return false;
    qint64 perMillesimo = 1;
    for (int k = scalaGiacenza; k < 3; ++k) perMillesimo *= 10;
    for (const MovimentiDaRighe& mr : movimenti)
        if (mr.righe != qint64(copie.size())) return false;

    // The movements written, one set after the other, each in the copy's
    // order under the ids the generator gave them.
    qint64 id = dopo;
    for (const MovimentiDaRighe& mr : movimenti) {
        MovimentoLetto mov;
        mov.causale = d.causali.Trova(mr.causale.toUtf8(), mov.apertura);
        mov.giornoNullo = false;
        mov.giorno = QDate(1900, 1, 1).daysTo(mr.data);
        mov.quantitaNulla = false;
        mov.prezzoNullo = false;
        for (const Copia& c : copie) {
            mov.id = ++id;
            mov.q = c.unita[kGiacenza] * perMillesimo;
            mov.prezzo = plat::numericDouble(c.unita[kPrezzo], chiuso.scale[kPrezzo]);
            aggiungiMovimento(d, c.articolo, periodo, periodo, mov);
        }
    }
    d.cambiati();
    if (copie.empty()) return true;

    // Their ids in one draw, in the copy's order.
    qint64 prossimo = Dati::primoDiIdEstratti(m, qint64(copie.size()));

    plat::Statement& ins = m.istruzione(m.stInserisciApertura_, IstruzioneInserisciApertura);
    const bool recupero = istruzioni.impostazioni().recuperoUbicazioni;
    m.periodo_ = pp.periodo;
    pp.scritte.assign(d.articoli.size(), std::nullopt);
    for (const Copia& c : copie) {
        const Dati::Articolo& a = d.articoli[c.articolo];
        const Dati::Stato& origine = d.stato(c.articolo, da);
        const RigaMemorizzata* letta = chiuso.memorizzata(c.articolo);
        Dati::Stato& s = d.stato(c.articolo, periodo);
        s.conRiga = true;
        s.id = int(prossimo++);
        s.ubicazione = origine.ubicazione;
        s.giacenzaInizialeDif = plat::numericDouble(c.unita[kDifettosa], chiuso.scale[kDifettosa]);
        CalcoloArticolo calcolo;
        calcolo.Inizia(istruzioni, pp.periodo, s.accumulo.Riga(), s.giacenzaInizialeDif);
        s.accumulo.ConsegnaMedie(calcolo);
        Dati::inRiga(m, a, s);
        calcolo.Concludi(m.valori_);
        if (m.ubicazione_.isEmpty() && recupero) m.recuperaUbicazione();
        s.ubicazione = m.ubicazione_;
        std::vector<std::pair<QString, QVariant>> valori = m.valoriMemorizzati();
        // The opening values as a read of the closed row gives them.
        valori.emplace_back(QStringLiteral("GI"), plat::numericVariant(c.unita[kGiacenza], chiuso.scale[kGiacenza]));
        valori.emplace_back(QStringLiteral("PMI"), plat::numericVariant(c.unita[kPrezzo], chiuso.scale[kPrezzo]));
        valori.emplace_back(QStringLiteral("DATA"), data);
        valori.emplace_back(QStringLiteral("SM"), letta ? letta->ScortaMinima() : QVariant());
        valori.emplace_back(QStringLiteral("QR"), letta ? letta->QuantitaRipristino() : QVariant());
        valori.emplace_back(QStringLiteral("GID"), plat::numericVariant(c.unita[kDifettosa], chiuso.scale[kDifettosa]));
        ins.setParams(valori);
        ins.execute();
        pp.scritte[c.articolo] = m.valori_;
    }
    return true;
}

void TRicalcoloProgMag::Passaggio::Elenco(int periodo, QStringList& codici, QStringList& estensioni)
{
    codici.clear();
    estensioni.clear();
    for (size_t a : d_->elenco(periodo)) {
        codici << d_->articoli[a].codice;
        estensioni << d_->articoli[a].estensione;
    }
}

std::vector<int> TRicalcoloProgMag::Passaggio::RigheFuoriCalcolo(int periodo) const
{
    const Dati& d = *d_;
    const Dati::PeriodoPassaggio& pp = d.periodi[size_t(periodo)];
    std::vector<int> r = pp.altre;
    const Articoli& q = pp.quali;
    for (size_t i = 0; i < d.articoli.size(); ++i) {
        const Dati::Stato& s = d.stati[i * d.periodi.size() + size_t(periodo)];
        if (s.conRiga && !q.righe && !(q.movimentati && s.movimentato) && !(q.ordini && d.articoli[i].conOrdini))
            r.push_back(s.id);
    }
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<TRicalcoloProgMag::Passaggio::Negativo> TRicalcoloProgMag::Passaggio::Negativi(int periodo)
{
    Dati& d = *d_;
    std::vector<Negativo> r;
    for (size_t a : d.ordinati([&](size_t i) {
             const Dati::Stato& s = d.stato(i, periodo);
             return s.conCentesimi && s.centesimi < 0;
         }))
        r.push_back({d.articoli[a].codice, d.articoli[a].estensione, plat::numericDouble(d.stato(a, periodo).centesimi, 2)});
    return r;
}

bool TRicalcoloProgMag::Passaggio::Calcola(int periodo, const Lotto& lotto)
{
    Dati& d = *d_;
    TRicalcoloProgMag& m = motore_;
    if (d.calcolati[size_t(periodo)]) throw std::logic_error("period of a pass computed twice");
    d.calcolati[size_t(periodo)] = true;
    Dati::PeriodoPassaggio& pp = d.periodi[size_t(periodo)];
    m.periodo_ = pp.periodo;
    const std::vector<size_t> elenco = d.elenco(periodo);
    const bool chiuse = lotto.memorizza && pp.soloCambiate;
    if (chiuse) pp.chiuse.assign(d.articoli.size(), std::nullopt);
    const qsizetype totale = qsizetype(elenco.size());
    const qsizetype passo = std::max<qsizetype>(1, lotto.passo);

    // New ids in one draw, handed out in list order as article by article
    // would draw them.
    qint64 nuovi = 0;
    if (lotto.memorizza)
        for (size_t a : elenco)
            if (d.stato(a, periodo).id == 0) ++nuovi;
    qint64 prossimo = 0;
    if (nuovi > 0) prossimo = Dati::primoDiIdEstratti(m, nuovi);

    const bool recupero = m.istruzioni_.impostazioni().recuperoUbicazioni;
    for (qsizetype i = 0; i < totale; ++i) {
        if (lotto.avanza && i % passo == 0 && !lotto.avanza(i, totale)) return false;
        const Dati::Articolo& a = d.articoli[elenco[size_t(i)]];
        Dati::Stato& s = d.stato(elenco[size_t(i)], periodo);
        if (const TValoriProgMag* scritta = pp.scritta(elenco[size_t(i)])) {
            // Written whole by ScriviApertura.
            Dati::inRiga(m, a, s);
            m.valori_ = *scritta;
            if (lotto.consegna && !lotto.consegna(i)) return false;
            continue;
        }
        CalcoloArticolo calcolo;
        calcolo.Inizia(m.istruzioni_, pp.periodo, s.accumulo.Riga(), s.giacenzaInizialeDif);
        s.accumulo.ConsegnaMedie(calcolo);
        Dati::inRiga(m, a, s);
        calcolo.Concludi(m.valori_);
        if (lotto.memorizza) {
            if (m.ubicazione_.isEmpty() && recupero) m.recuperaUbicazione();
            if (m.id_ == 0) m.id_ = int(prossimo++);
            // A row that would be written as it is stays untouched.
            const RigaMemorizzata* memorizzata = pp.memorizzata(elenco[size_t(i)]);
            if (!memorizzata || !memorizzata->Invariata(m.valori_, m.codice_, m.estensione_, m.ubicazione_))
                m.memorizza();
            s.id = m.id_;
            s.ubicazione = m.ubicazione_;
            if (chiuse) {
                Dati::PeriodoPassaggio::Chiusa& c = pp.chiuse[elenco[size_t(i)]].emplace();
                for (int k = 0; k < kCopiate; ++k) c.figure[k] = m.valori_.*kFigureCopiate[k];
            }
        }
        if (lotto.consegna && !lotto.consegna(i)) return false;
    }
    return !lotto.avanza || lotto.avanza(totale, totale);
}

} // namespace warf
