#include "documents/core/rows/PrezziFornitore.h"

#include <QDate>
#include <array>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kPrezzo = QStringLiteral("PREZZOUNITARIO");
const QString kSconti[3] = {QStringLiteral("SCONTO"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3")};

double numeroDi(const plat::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); }

} // namespace

TPrezziFornitore::TPrezziFornitore(TRigheDocumento& righe, TDataModuleLert& modulo) : righe_(righe), dm_(modulo) {}

TPrezziFornitore::~TPrezziFornitore()
{
    if (trListino_) trListino_->forceEnd();
    delete trListino_;
}

bool TPrezziFornitore::Sovrascrivibile(double valore, bool estensioneModificabile)
{
    return std::lround(valore) == 0 || estensioneModificabile;
}

void TPrezziFornitore::LeggiPriorita(const QString testi[3], int priorita[3])
{
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = testi[i].trimmed().toInt(&ok);
        priorita[i] = ok ? v : i;
    }
}

int TPrezziFornitore::decimali() const { return dm_.ModuloMagazzino ? dm_.ModuloMagazzino->Decimali : 2; }

double TPrezziFornitore::valore(const QString& colonna) const
{
    const plat::Field* f = righe_.TableTesto.findField(colonna);
    if (!f || f->isNull()) return 0;
    double v = 0;
    return plat::strToFloat(f->asString(), v) ? v : 0;
}

void TPrezziFornitore::scrivi(const QString& colonna, double v, bool sempre)
{
    plat::MemTable& t = righe_.TableTesto;
    if (!t.findField(colonna)) return;
    if (!sempre && !Sovrascrivibile(valore(colonna), EstensioneModificabile && EstensioneModificabile())) return;
    if (!t.isEditing()) t.edit();
    t.fieldByName(colonna).setValue(v);
}

plat::Transaction& TPrezziFornitore::listino()
{
    TTabXForm* ctx = dm_.Contesto();
    if (!trListino_) {
        trListino_ = new plat::Transaction(&ctx->IBDatabase2);
        trListino_->params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                         QStringLiteral("nowait")};
    }
    trListino_->restart();
    return *trListino_;
}

void TPrezziFornitore::DecodificaCodArtForn()
{
    const QString fornitore = Fornitore ? Fornitore() : QString();
    const QString codice = Codice ? Codice() : QString();
    if (fornitore.isEmpty() || codice.isEmpty() || !dm_.Contesto()->IBDatabase2.connected()) return;
    const QString estensione = Estensione ? Estensione() : QString();
    plat::Statement st(&dm_.Contesto()->IBDatabase2, &listino());
    ParametriSql par{{QStringLiteral("FORNITORE"), fornitore},
                     {QStringLiteral("CODICE"), codice},
                     {QStringLiteral("OGGI"), QDate::currentDate()}};
    QString sql = QStringLiteral("SELECT CODICEART2 FROM LISTINO WHERE CODICEFORN = :FORNITORE AND CODICE = :CODICE AND ");
    if (estensione.isEmpty()) {
        sql += QStringLiteral("ESTENSIONE IS NULL");
    } else {
        sql += QStringLiteral("ESTENSIONE = :ESTENSIONE");
        par.push_back({QStringLiteral("ESTENSIONE"), estensione});
    }
    sql += QStringLiteral(" AND (DATAINIZIOVALIDITA <= :OGGI OR DATAINIZIOVALIDITA IS NULL) "
                          "AND (DATAFINEVALIDITA > :OGGI OR DATAFINEVALIDITA IS NULL) ORDER BY ID");
    ImpostaIstruzione(st, sql, par);
    st.execQuery();
    if (st.eof()) return;
    const QString primo = st.field(0).asString();
    st.next();
    const bool altri = !st.eof();
    st.close();
    if (altri)
        plat::messageDlg(QStringLiteral("Presente più di un articolo in listino, preso il primo"), plat::MsgType::Warning,
                         plat::mbOK, 0);
    if (MostraCodiceFornitoreArticolo) MostraCodiceFornitoreArticolo(primo);
}

bool TPrezziFornitore::DaListino()
{
    if (!dm_.Contesto()->IBDatabase2.connected()) return false;
    plat::Statement st(&dm_.Contesto()->IBDatabase2, &listino());
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT PRACQNETTO, PRLISTINO, SCONTO1, SCONTO2, SCONTO3 FROM LISTINO "
                                     "WHERE CODICEFORN = :FORNITORE AND CODICE = :CODICE "
                                     "AND COALESCE(CODICEART2, '') = :CODICE2 AND COALESCE(ESTENSIONE, '') = :ESTENSIONE "
                                     "ORDER BY ID"),
                      {{QStringLiteral("FORNITORE"), Fornitore ? Fornitore() : QString()},
                       {QStringLiteral("CODICE"), Codice ? Codice() : QString()},
                       {QStringLiteral("CODICE2"), CodiceFornitoreArticolo ? CodiceFornitoreArticolo() : QString()},
                       {QStringLiteral("ESTENSIONE"), Estensione ? Estensione() : QString()}});
    st.execQuery();
    if (st.eof()) return false;
    const double netto = numeroDi(st.field(0)), lordo = numeroDi(st.field(1));
    const double sconti[3] = {numeroDi(st.field(2)), numeroDi(st.field(3)), numeroDi(st.field(4))};
    st.close();
    if (lordo != 0) {
        scrivi(kPrezzo, lordo);
        for (int i = 0; i < 3; ++i) scrivi(kSconti[i], sconti[i]);
        return true;
    }
    if (netto != 0) {
        scrivi(kPrezzo, netto, true);
        return true;
    }
    return false;
}

bool TPrezziFornitore::DaMovMag()
{
    TTabXForm* ctx = dm_.Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    const QString estensione = Estensione ? Estensione() : QString();
    ParametriSql par{{QStringLiteral("FORNITORE"), Fornitore ? Fornitore() : QString()},
                     {QStringLiteral("CODICE"), Codice ? Codice() : QString()}};
    QString sql = QStringLiteral("SELECT FIRST 1 M.PREZZO FROM MOVMAG M WHERE M.CODICEFORNITORE = :FORNITORE "
                                 "AND M.CODICEARTICOLO = :CODICE AND ");
    if (estensione.isEmpty()) {
        sql += QStringLiteral("M.ESTENSIONECODICEART IS NULL");
    } else {
        sql += QStringLiteral("M.ESTENSIONECODICEART = :ESTENSIONE");
        par.push_back({QStringLiteral("ESTENSIONE"), estensione});
    }
    sql += QStringLiteral(" AND M.PREZZO > 0 AND M.CAUSALE IN (SELECT C.CODICE FROM CAUMAG1 C WHERE C.PERSONA = 'F')");
    bool giorniOk = false;
    const int giorni = dm_.ValoreTabX(QStringLiteral("AggancioOrdFValiditaData"), false).trimmed().toInt(&giorniOk);
    if (giorniOk) {
        sql += QStringLiteral(" AND M.DATA >= :DAL");
        par.push_back({QStringLiteral("DAL"), QDate::currentDate().addDays(-giorni)});
    }
    sql += QStringLiteral(" ORDER BY M.DATA DESC, M.ID DESC");
    ImpostaIstruzione(st, sql, par);
    st.execQuery();
    if (st.eof()) return false;
    const double prezzo = numeroDi(st.field(0));
    st.close();
    scrivi(kPrezzo, prezzo);
    return true;
}

bool TPrezziFornitore::DaAnaMag(const TArticolo& a)
{
    TTabXForm* ctx = dm_.Contesto();
    if (ctx->ValoreTabX(QStringLiteral("DocAbilitaFasceFornito"), false) == QLatin1String("1")) {
        ctx->IBTransaction1.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, QStringLiteral("SELECT TIPOPREZZO FROM FORNITO WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), Fornitore ? Fornitore() : QString()}});
        st.execQuery();
        QString fascia = st.eof() ? QString() : st.field(0).asString().trimmed();
        st.close();
        if (fascia.isEmpty()) fascia = QStringLiteral("0");
        const QString estensione = Estensione ? Estensione() : QString();
        double q = 1;
        if (!Quantita || !plat::strToFloat(Quantita(), q)) q = 1;
        ImpostaIstruzione(st,
                          QStringLiteral("EXECUTE PROCEDURE TROVAPREZZICONSCONTI(:FASCIA, :ARTICOLO, :ESTENSIONE, "
                                         ":QUANTITA, :DATA)"),
                          {{QStringLiteral("FASCIA"), fascia},
                           {QStringLiteral("ARTICOLO"), Codice ? Codice() : QString()},
                           {QStringLiteral("ESTENSIONE"), estensione.isEmpty() ? QStringLiteral("0") : estensione},
                           {QStringLiteral("QUANTITA"), QString::number(q, 'g', 15)},
                           {QStringLiteral("DATA"), QDate::currentDate()}});
        st.execQuery();
        double v[4] = {0, 0, 0, 0};
        if (!st.eof())
            for (int i = 0; i < 4; ++i)
                v[i] = numeroDi(st.fieldByName(QString::fromLatin1(
                    std::array<const char*, 4>{"PREZZONETTO", "SCONTOUNO", "SCONTODUE", "SCONTOTRE"}[i])));
        st.close();
        scrivi(kPrezzo, Arrotonda(decimali(), v[0]));
        for (int i = 0; i < 3; ++i) scrivi(kSconti[i], Arrotonda(decimali(), v[i + 1]));
        return true;
    }
    if (a.PrezzoListinoFornitore < 1e-7) {
        scrivi(kPrezzo, a.PrezzoAcquistoNetto);
    } else {
        scrivi(kPrezzo, a.PrezzoListinoFornitore);
        scrivi(kSconti[0], a.Sconto1);
        scrivi(kSconti[1], a.Sconto2);
        scrivi(kSconti[2], a.Sconto3);
    }
    return true;
}

bool TPrezziFornitore::Fonte(TFontePrezzoFornitore fonte, const TArticolo& a)
{
    switch (fonte) {
    case TFontePrezzoFornitore::Listino: return DaListino();
    case TFontePrezzoFornitore::MovMag: return DaMovMag();
    case TFontePrezzoFornitore::AnaMag: return DaAnaMag(a);
    }
    return false;
}

} // namespace warf
