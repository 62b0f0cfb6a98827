#include "warehouse/recalc/RicalcoloProgMag.h"

#include "framework/context/TabXForm.h"

namespace warf {

using namespace ricalcolo;

TRicalcoloProgMag::TRicalcoloProgMag(QObject* owner, TTabXForm* contesto, plat::Transaction* transazione)
    : QObject(owner),
      contesto_(contesto),
      tr_(transazione),
      istruzioni_(Politica::Motore(), Impostazioni::Leggi(*contesto))
{
}

std::unique_ptr<TRicalcoloProgMag> TRicalcoloProgMag::CreateConTransazionePropria(QObject* owner, TTabXForm* contesto)
{
    auto tr = std::make_unique<plat::Transaction>(&contesto->IBDatabase1);
    tr->params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr->start();
    auto motore = std::make_unique<TRicalcoloProgMag>(owner, contesto, tr.get());
    motore->propria_ = std::move(tr);
    return motore;
}

TRicalcoloProgMag::~TRicalcoloProgMag()
{
    stApertura_.reset();
    stAperturaAllaData_.reset();
    stRiga_.reset();
    stAggregato_.reset();
    stMovimenti_.reset();
    stUbicazione_.reset();
    stGeneratore_.reset();
    stMemorizza_.reset();
    if (propria_) propria_->forceEnd();
}

plat::Statement& TRicalcoloProgMag::istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql)
{
    if (!s) {
        s = std::make_unique<plat::Statement>(tr_->database(), tr_);
        s->setSql(sql);
        s->prepare();
    }
    return *s;
}

void TRicalcoloProgMag::ImpostaPeriodo(int magazzino, int idApertura, const QDateTime& dataInizio,
                                       const QDateTime& dataFine)
{
    periodo_.magazzino = magazzino;
    periodo_.idApertura = idApertura;
    periodo_.inizio = dataInizio;
    periodo_.fine = dataFine;
}

void TRicalcoloProgMag::ImpostaApertura(int magazzino, int idApertura, const QDateTime& dataFine)
{
    const QDateTime inizio = DataApertura(istruzione(stApertura_, SqlDataApertura()), magazzino, idApertura);
    ImpostaPeriodo(magazzino, idApertura, inizio, dataFine);
}

void TRicalcoloProgMag::ImpostaAperturaAllaData(int magazzino, const QDateTime& data)
{
    int id = 0;
    QDateTime inizio;
    AperturaAllaData(istruzione(stAperturaAllaData_, SqlAperturaAllaData()), magazzino, data, id, inizio);
    ImpostaPeriodo(magazzino, id, inizio, data);
}

void TRicalcoloProgMag::CaricaArticolo(const QString& codice, const QString& estensione)
{
    codice_ = codice;
    estensione_ = estensione;
    id_ = 0;
    ubicazione_.clear();
    giacenzaInizialeDif_ = 0;
    valori_ = TValoriProgMag{};
    plat::Statement& s = istruzione(stRiga_, istruzioni_.RigaProgressivo(false));
    s.setParam(QStringLiteral("MAG"), periodo_.magazzino);
    s.setParam(QStringLiteral("IDAP"), periodo_.idApertura);
    s.setParam(QStringLiteral("COD"), codice);
    s.setParam(QStringLiteral("EST"), estensione);
    s.execQuery();
    if (s.eof()) {
        s.close();
        return;
    }
    id_ = s.field(0).asInteger();
    ubicazione_ = s.field(1).isNull() ? QString() : s.field(1).asString();
    giacenzaInizialeDif_ = s.field(2).isNull() ? 0.0 : s.field(2).asFloat();
    // The stored figures, so that a reader sees the row as it is until
    // Calcola replaces them.
    auto n = [&s](int i) { return s.field(i).isNull() ? 0.0 : s.field(i).asFloat(); };
    auto d = [&s](int i) { return s.field(i).isNull() ? QDate() : s.field(i).asDate(); };
    TValoriProgMag& v = valori_;
    v.QUANTITAPRESENTE = n(3);
    v.QACQUISTATA = n(4);
    v.QVENDUTA = n(5);
    v.QALTRICARICHI = n(6);
    v.QALTRISCARICHI = n(7);
    v.QPRECARICATA = n(8);
    v.QPRESCARICATA = n(9);
    v.QUANTITADIFETT = n(10);
    v.ORDINICLI = n(11);
    v.ORDINIFOR = n(12);
    v.QNOECOMMERCECLI = n(13);
    v.QNOECOMMERCEFOR = n(14);
    v.ULTIMOPREZZOACQUISTO = n(15);
    v.PREZZOMEDIO = n(16);
    v.PREZZOMEDIOPONDERATO = n(17);
    v.ULTIMADATAACQUISTO = d(18);
    v.ULTIMADATAVENDITA = d(19);
    v.STATUSNEGATIVITA = !s.field(20).isNull() && s.field(20).asInteger() == 1;
    s.close();
}

void TRicalcoloProgMag::recuperaUbicazione()
{
    plat::Statement& s = istruzione(
        stUbicazione_,
        QStringLiteral("SELECT FIRST 1 P.UBICAZIONE FROM PROGMAG P JOIN APERTUREMAG A ON A.MAGAZZINO = P.MAGAZZINO AND "
                       "A.IDAPERTURA = P.IDAPERTURA WHERE P.MAGAZZINO = :MAG AND P.CODICE = :COD AND "
                       "COALESCE(P.ESTENSIONE, '') = :EST AND P.UBICAZIONE IS NOT NULL AND P.UBICAZIONE <> '' AND "
                       "A.DATAAPERTURA < CAST(:DATA AS TIMESTAMP) ORDER BY A.DATAAPERTURA DESC"));
    s.setParam(QStringLiteral("MAG"), periodo_.magazzino);
    s.setParam(QStringLiteral("COD"), codice_);
    s.setParam(QStringLiteral("EST"), estensione_);
    s.setParam(QStringLiteral("DATA"), periodo_.inizio.isValid() ? periodo_.inizio : periodo_.fineEffettiva());
    s.execQuery();
    if (!s.eof() && !s.field(0).isNull()) ubicazione_ = s.field(0).asString();
    s.close();
}

void TRicalcoloProgMag::Calcola()
{
    istruzioni_.Calcola(istruzione(stAggregato_, istruzioni_.Aggregato(false)),
                        istruzione(stMovimenti_, istruzioni_.Movimenti(false)), periodo_, codice_, estensione_,
                        giacenzaInizialeDif_, valori_);
    if (ubicazione_.isEmpty() && istruzioni_.impostazioni().recuperoUbicazioni) recuperaUbicazione();
}

void TRicalcoloProgMag::CalcolaEMemorizza(bool commit)
{
    Calcola();
    if (id_ == 0) {
        plat::Statement& g =
            istruzione(stGeneratore_, QStringLiteral("SELECT GEN_ID(IDPROGMAGCOUNTER, 1) FROM RDB$DATABASE"));
        g.execQuery();
        id_ = int(g.field(0).asInt64());
        g.close();
    }
    plat::Statement& s = istruzione(
        stMemorizza_,
        QStringLiteral(
            "UPDATE OR INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, "
            "QACQUISTATA, QVENDUTA, QALTRICARICHI, QALTRISCARICHI, QPRECARICATA, QPRESCARICATA, QUANTITADIFETT, "
            "ULTIMOPREZZOACQUISTO, ULTIMADATAACQUISTO, ULTIMADATAVENDITA, ORDINICLI, ORDINIFOR, PREZZOMEDIO, "
            "PREZZOMEDIOPONDERATO, QNOECOMMERCECLI, QNOECOMMERCEFOR, STATUSNEGATIVITA, UBICAZIONE) VALUES (:ID, :MAG, "
            ":IDAP, :COD, :EST, :QP, :QA, :QV, :QAC, :QAS, :QPC, :QPS, :QD, :UPA, :UDA, :UDV, :OCLI, :OFOR, :PM, "
            ":PMP, :NECLI, :NEFOR, :NEG, :UBI) MATCHING (ID)"));
    const TValoriProgMag& v = valori_;
    auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    s.setParam(QStringLiteral("ID"), id_);
    s.setParam(QStringLiteral("MAG"), periodo_.magazzino);
    s.setParam(QStringLiteral("IDAP"), periodo_.idApertura);
    s.setParam(QStringLiteral("COD"), codice_);
    s.setParam(QStringLiteral("EST"), testo(estensione_));
    s.setParam(QStringLiteral("QP"), v.QUANTITAPRESENTE);
    s.setParam(QStringLiteral("QA"), v.QACQUISTATA);
    s.setParam(QStringLiteral("QV"), v.QVENDUTA);
    s.setParam(QStringLiteral("QAC"), v.QALTRICARICHI);
    s.setParam(QStringLiteral("QAS"), v.QALTRISCARICHI);
    s.setParam(QStringLiteral("QPC"), v.QPRECARICATA);
    s.setParam(QStringLiteral("QPS"), v.QPRESCARICATA);
    s.setParam(QStringLiteral("QD"), v.QUANTITADIFETT);
    s.setParam(QStringLiteral("UPA"), v.ULTIMOPREZZOACQUISTO);
    s.setParam(QStringLiteral("UDA"), data(v.ULTIMADATAACQUISTO));
    s.setParam(QStringLiteral("UDV"), data(v.ULTIMADATAVENDITA));
    s.setParam(QStringLiteral("OCLI"), v.ORDINICLI);
    s.setParam(QStringLiteral("OFOR"), v.ORDINIFOR);
    s.setParam(QStringLiteral("PM"), v.PREZZOMEDIO);
    s.setParam(QStringLiteral("PMP"), v.PREZZOMEDIOPONDERATO);
    s.setParam(QStringLiteral("NECLI"), v.QNOECOMMERCECLI);
    s.setParam(QStringLiteral("NEFOR"), v.QNOECOMMERCEFOR);
    s.setParam(QStringLiteral("NEG"), v.STATUSNEGATIVITA ? 1 : 0);
    s.setParam(QStringLiteral("UBI"), testo(ubicazione_));
    s.execute();
    if (commit && tr_->inTransaction()) tr_->commitRetaining();
}

} // namespace warf
