#include "documents/customer_orders/rows/UbicazioniRigheOrdC.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "framework/db/ErroreSql.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

// The locations of the warehouse holding the article, heavier picking class
// first (a class without weight weighs 0), then the larger stock.
QString istruzione(bool unaSola)
{
    return QStringLiteral("SELECT G.CODICEUBICAZIONE, G.QUANTITAPRESENTE FROM UBICAZIONIGIACENZE G\n"
                          "JOIN UBICAZIONI U ON U.MAGAZZINO = G.MAGAZZINO AND U.CODICEUBICAZIONE = G.CODICEUBICAZIONE\n"
                          "LEFT JOIN UBICAZIONICLASS1 C ON C.CODICE = U.CLASSIFICAZIONE1\n"
                          "WHERE COALESCE(G.QUANTITAPRESENTE, 0) > 0 AND G.CODICEARTICOLO = :ARTICOLO\n"
                          "AND COALESCE(G.ESTENSIONECODICE, '') = :ESTENSIONE AND G.MAGAZZINO + 0 = :MAGAZZINO\n") +
           (unaSola ? QStringLiteral("AND G.CODICEUBICAZIONE = :UBICAZIONE\n") : QString()) +
           QStringLiteral("ORDER BY COALESCE(C.PESOPICKING, 0) DESC, COALESCE(G.QUANTITAPRESENTE, 0) DESC");
}

// Quantities of the working list keep two decimals.
double dueDecimali(double v) { return std::round(v * 100.0) / 100.0; }

QString testoCampo(plat::MemTable& t, const char* nome)
{
    const plat::Field* f = t.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double numeroCampo(plat::MemTable& t, const char* nome)
{
    const plat::Field* f = t.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// One entry of the working list: what is still free at a location for this
// order.
struct TVoceLavoro {
    QString Ubicazione;
    double QuantitaPresente = 0;
};

// The working list of an article (code, extension): its locations in the
// order they were first read, and whether all of them were read.
struct TArticoloLavoro {
    std::vector<TVoceLavoro> Voci;
    bool Lette = false;
};

// Keeps the grid's updates off while the passes run, also on a raise.
class ControlliSospesi {
public:
    explicit ControlliSospesi(plat::MemTable& t) : t_(t) { t_.disableControls(); }
    ~ControlliSospesi() { t_.enableControls(); }

private:
    plat::MemTable& t_;
};

} // namespace

// ---------------------------------------------------------------- reader

TLettoreUbicazioniMagazzino::TLettoreUbicazioniMagazzino(plat::Database& db, plat::Transaction& tr,
                                                         const QString& magazzino)
    : tr_(tr), magazzino_(magazzino.trimmed())
{
    tutte_ = std::make_unique<plat::Statement>(&db, &tr);
    una_ = std::make_unique<plat::Statement>(&db, &tr);
    tutte_->setSql(istruzione(false));
    una_->setSql(istruzione(true));
}

TLettoreUbicazioniMagazzino::~TLettoreUbicazioniMagazzino() = default;

std::vector<TGiacenzaUbicazione> TLettoreUbicazioniMagazzino::operator()(const QString& articolo,
                                                                        const QString& estensione,
                                                                        const QString& ubicazione)
{
    if (!tr_.inTransaction()) tr_.start();
    plat::Statement& s = ubicazione.isEmpty() ? *tutte_ : *una_;
    bool intero = false;
    const int magazzino = magazzino_.toInt(&intero);
    ParametriSql p{{QStringLiteral("ARTICOLO"), articolo},
                   {QStringLiteral("ESTENSIONE"), estensione},
                   {QStringLiteral("MAGAZZINO"), intero ? QVariant(magazzino) : QVariant()}};
    if (!ubicazione.isEmpty()) p.push_back({QStringLiteral("UBICAZIONE"), ubicazione});
    std::vector<TGiacenzaUbicazione> r;
    try {
        for (const auto& [nome, valore] : p) s.setParam(nome, valore);
        s.execQuery();
        for (; !s.eof(); s.next())
            r.push_back({s.field(0).asString().trimmed(), s.field(1).isNull() ? 0.0 : s.field(1).asFloat()});
        s.close();
    } catch (...) {
        SalvaErroreSql(s.sql(), p);
        s.close();
        throw;
    }
    return r;
}

// ---------------------------------------------------------------- proposal

QString TestoUbicazioneInsufficiente(const QString& nriga, double disponibile)
{
    return QStringLiteral("Attenzione: l'ubicazione assegnata alla riga ") + nriga +
           QString::fromUtf8(" non ricopre la quantità richiesta. Si deve ") +
           QString::fromUtf8("sdoppiare la riga e modificare la quantità in ") + plat::floatToStr(disponibile) +
           QStringLiteral(" e assegnare manualmente l'ubicazione alla nuova ") +
           QStringLiteral("riga per risolvere il problema!");
}

TEsitoUbicazioni ProponiUbicazioniRighe(plat::MemTable& righe, const TLetturaUbicazioni& leggi)
{
    TEsitoUbicazioni esito;
    if (righe.isEditing()) righe.post();
    std::map<std::pair<QString, QString>, TArticoloLavoro> lavoro;

    ControlliSospesi sospesi(righe);
    // First pass: the free stock of every location of the rows' articles,
    // less what the rows placed by hand already take.
    for (righe.first(); !righe.eof(); righe.next()) {
        const QString articolo = testoCampo(righe, "CODICEARTICOLO");
        if (articolo.isEmpty()) continue;
        const QString estensione = testoCampo(righe, "ESTENSIONECODICE");
        const QString ubicazione = testoCampo(righe, "UBICAZIONE");
        const double quantita = numeroCampo(righe, "QUANTITAINCIFRE");
        TArticoloLavoro& l = lavoro[{articolo, estensione}];
        // An article's locations read once are in the list already: a
        // further row of it without a location reads nothing more.
        if (ubicazione.isEmpty()) {
            if (l.Lette) continue;
            l.Lette = true;
        }
        for (const TGiacenzaUbicazione& g : leggi(articolo, estensione, ubicazione)) {
            auto v = std::find_if(l.Voci.begin(), l.Voci.end(),
                                  [&](const TVoceLavoro& x) { return x.Ubicazione == g.Ubicazione; });
            if (v == l.Voci.end()) v = l.Voci.insert(v, {g.Ubicazione, dueDecimali(g.Quantita)});
            if (!ubicazione.isEmpty()) v->QuantitaPresente = dueDecimali(v->QuantitaPresente - quantita);
        }
    }

    // Second pass: each row without location takes the first location of
    // its article with stock left.
    for (righe.first(); !righe.eof(); righe.next()) {
        const QString articolo = testoCampo(righe, "CODICEARTICOLO");
        if (articolo.isEmpty() || !testoCampo(righe, "UBICAZIONE").isEmpty()) continue;
        const QString estensione = testoCampo(righe, "ESTENSIONECODICE");
        const auto l = lavoro.find({articolo, estensione});
        if (l == lavoro.end()) continue;
        const auto scelta = std::find_if(l->second.Voci.begin(), l->second.Voci.end(),
                                         [](const TVoceLavoro& v) { return v.QuantitaPresente > 0; });
        if (scelta == l->second.Voci.end()) continue;
        righe.edit();
        righe.fieldByName(QStringLiteral("UBICAZIONE")).setValue(scelta->Ubicazione);
        righe.post();
        ++esito.Assegnate;
        const double quantita = numeroCampo(righe, "QUANTITAINCIFRE");
        if (scelta->QuantitaPresente >= quantita) {
            scelta->QuantitaPresente = dueDecimali(scelta->QuantitaPresente - quantita);
            continue;
        }
        esito.Errore = TestoUbicazioneInsufficiente(testoCampo(righe, "NRIGA"), scelta->QuantitaPresente);
        break;
    }
    righe.first();
    return esito;
}

} // namespace warf
