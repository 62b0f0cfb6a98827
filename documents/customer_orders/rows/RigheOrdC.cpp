#include "documents/customer_orders/rows/RigheOrdC.h"

#include <algorithm>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/CampiRiga.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kAvvisoEsenzione = QStringLiteral(
    "Il documento è in regime di esenzione IVA ma non è stato configurato il Cod. IVA esenzione nelle impostazioni");

} // namespace

const TColonneRighe& ColonneTestoOrdC()
{
    static const TColonneRighe c = [] {
        TColonneRighe r = ColonneArticoloRiga(false);
        for (const TColonnaRiga& x : {
                 ColonnaTesto("SERIALE", QStringLiteral("Seriale")),
                 ColonnaTesto("UBICAZIONE", QStringLiteral("Ubicazione")),
                 ColonnaRiga("DATASCADENZA", QStringLiteral("Data scadenza")),
                 ColonnaRiga("DATACONSEGNA", QStringLiteral("Data consegna")),
                 ColonnaTesto("CODICECARTONE", QStringLiteral("Codice cartone")),
                 ColonnaTesto("SERIALECARTONE", QStringLiteral("Seriale cartone")),
                 ColonnaInterna("IDORDINEFORNITORE", QStringLiteral("ID Ord.F.")),
                 ColonnaInterna("NRIGAORDINEFORNITORE", QStringLiteral("N° Riga Ord.F.")),
                 ColonnaTesto("SERIALECARTONEASSEGNATO", QStringLiteral("Seriale cartone ass.")),
                 ColonnaInterna("ID_SESS_ORD_EXP", QStringLiteral("ID Sess. ord. exp.")),
             })
            r.push_back(x);
        return r;
    }();
    return c;
}
long double ImportoRigaOrdCNonArrotondato(long double prezzo, long double quantita, long double s1, long double s2,
                                          long double s3)
{
    long double totale = prezzo * quantita;
    if (!std::isfinite(totale)) totale = 0;
    long double sconto = std::isfinite(s1) ? s1 : 0.0L;
    for (long double s : {s2, s3}) {
        const long double d = ScontoComposto(sconto, s);
        if (std::isfinite(d)) sconto = d;
    }
    const long double netto = totale - totale * sconto / 100.0L;
    return std::isfinite(netto) ? netto : 0.0L;
}

QString TestoNumeroPallet(const QString& note, const QString& quantita)
{
    auto valore = [&note](const QString& tag) {
        const int i = note.indexOf(tag);
        if (i < 0) return -1LL;
        const int inizio = i + int(tag.size());
        const int fine = note.indexOf(QLatin1Char('>'), inizio);
        bool ok = false;
        const qint64 v = note.mid(inizio, fine < 0 ? -1 : fine - inizio).trimmed().toLongLong(&ok);
        return ok ? v : 0LL;
    };
    const qint64 cartoni = valore(QStringLiteral("<CtPerPallet="));
    const qint64 pezzi = valore(QStringLiteral("<PzPerImballo="));
    if (cartoni <= 0 || pezzi <= 0) return QString();
    bool intero = false;
    const qint64 q = quantita.trimmed().toLongLong(&intero);
    if (!intero) return QString();
    const double pallet = double(q) / double(cartoni * pezzi);
    if (!(pallet > 0)) return QString();
    return QStringLiteral("N° pallet: ") + FormattaNumeroFormato(QStringLiteral("###,##0.##"), pallet);
}

TImpostazioniRighe ImpostazioniRigheOrdC()
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = QStringLiteral("ORDC");
    imp.TabellaRighe = QStringLiteral("RIGHEORDC");
    imp.Colonne = ColonneTestoOrdC();
    imp.ImportoRiga = ImportoRigaOrdCNonArrotondato;
    imp.RiportoNoteArticolo = {QStringLiteral("AbilitaRiportoNoteArtOrdC")};
    // The window's other datasets share the main transaction: the save
    // starts from it as it stands.
    imp.NuovaIstantaneaAlSalvataggio = false;
    return imp;
}

QStringList OrdineTestoOrdC(int tipoOrdinamento)
{
    if (tipoOrdinamento == 1) return {QStringLiteral("CODICEARTICOLOCLIFOR")};
    return {QStringLiteral("CODICEARTICOLO"), QStringLiteral("ESTENSIONECODICE")};
}

TTestoOrdC::TTestoOrdC(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato,
                       std::function<QString(const QString&)> tabX)
    : db_(db), tr_(tr), tabX_(std::move(tabX)),
      righe_(std::make_unique<TRigheDocumento>(db, tr, stato, ImpostazioniRigheOrdC()))
{
}

TTestoOrdC::~TTestoOrdC() = default;

int TTestoOrdC::DecimaliImporti() const
{
    return DecimaliPerData(Decimali.Decimali, Decimali.DecimaliImportiTot, Decimali.InizioArrotondamento,
                           Testata.DataDocumento.isValid() ? Testata.DataDocumento : QDate::currentDate());
}

bool TTestoOrdC::CaricaTesto(const QString& id) { return carica(id, {}); }

bool TTestoOrdC::CaricaTestoOrdinato(const QString& id, int tipoOrdinamento)
{
    return carica(id, OrdineTestoOrdC(tipoOrdinamento));
}

bool TTestoOrdC::carica(const QString& id, const QStringList& ordine)
{
    IdOrdine = id;
    CodIvaForzato.clear();
    AgenteTestata.clear();
    CodiceCliente.clear();
    Descrizione2NeiDoc = false;
    RigheTrattenute = false;
    TotaleImponibile = 0;
    Totali = {};
    Testata = {};
    righe_->Svuota();

    tr_.startIfNeeded();
    plat::Statement st(&db_, &tr_);
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.CODICECLIENTE, A.AGENTE, "
                                     "A.GENERARENOTEESENZIONE, B.CODICE AS CLIENTE, B.RAGSOC, B.NOTETECNICHE, "
                                     "B.CODIVAABITUALE FROM ORDC A LEFT JOIN CLIENTI B ON B.CODICE = A.CODICECLIENTE "
                                     "WHERE A.ID = :ID"),
                      {{QStringLiteral("ID"), id.trimmed().toLongLong()}});
    st.execQuery();
    bool esente = false, clienteTrovato = false;
    QString ivaAbituale;
    if (!st.eof()) {
        auto t = [&](const char* c) { return st.fieldByName(QString::fromLatin1(c)).asString(); };
        Testata.DataDocumento = st.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
        Testata.NDocumento = t("NDOCUMENTO");
        Testata.RagSoc = t("RAGSOC");
        CodiceCliente = t("CODICECLIENTE");
        AgenteTestata = t("AGENTE");
        esente = t("GENERARENOTEESENZIONE").trimmed() == QLatin1String("1");
        clienteTrovato = !st.fieldByName(QStringLiteral("CLIENTE")).isNull();
        ivaAbituale = t("CODIVAABITUALE").trimmed();
        Descrizione2NeiDoc = t("NOTETECNICHE").toUpper().contains(QStringLiteral("<DESCRIZIONE2 NEI DOC=SI>"));
    }
    st.close();

    if (!CodiceCliente.isEmpty()) {
        if (clienteTrovato) CodIvaForzato = ivaAbituale;
        if (esente) {
            CodIvaForzato = tabX_ ? tabX_(QStringLiteral("CodiceIVAEsenzione")).trimmed() : QString();
            if (CodIvaForzato.isEmpty()) {
                RigheTrattenute = true;
                plat::messageDlg(kAvvisoEsenzione, plat::MsgType::Warning, plat::mbOK, 0, Genitore);
                return false;
            }
        }
    }

    const TCaricamentoRighe c = righe_->Carica(id, ordine);
    if (CodIvaDocumento.isEmpty() && c.PrimoCodIva > 0) CodIvaDocumento = QString::number(c.PrimoCodIva);
    TotaleImponibile = Arrotonda(DecimaliImporti(), c.Imponibile);
    // The rows just read are the stored rows: their totals need not read them again.
    Totali = righe_->TotaliDopoCaricamento(id, 0, 0);
    Totali.Totali.TotaleDocumento = Totali.Totali.TotaleIvato;
    righe_->TableTesto.first();
    return true;
}

bool TTestoOrdC::Memorizza(const QString& id)
{
    if (RigheTrattenute) {
        plat::messageDlg(kAvvisoEsenzione, plat::MsgType::Warning, plat::mbOK, 0, Genitore);
        return false;
    }
    if (!MemorizzaRigheConMessaggi(*righe_, id, Genitore)) return false;
    RicalcolaTotaleIvato(id);
    // The running total as stored: a kit counted once, whatever the edits
    // added up meanwhile.
    TotaleImponibile = Arrotonda(DecimaliImporti(), Totali.Totali.Imponibile);
    return true;
}

void TTestoOrdC::RicalcolaTotaleIvato(const QString& id)
{
    // Order totals carry no charges: the document total is the total with VAT.
    Totali = righe_->RicalcolaTotaleIvato(id, 0, 0);
    Totali.Totali.TotaleDocumento = Totali.Totali.TotaleIvato;
}

bool TTestoOrdC::CalcolaImportoRiga()
{
    const int d = DecimaliImporti();
    const double prima = TotaleImponibile;
    righe_->CalcolaImportoRiga(d);
    // From the rows as they stand, so that a kit counts once while typed.
    TotaleImponibile = Arrotonda(d, righe_->ImponibileInMemoria());
    return TotaleImponibile != prima;
}

void TTestoOrdC::ApplicaScontoARighe(double sconto)
{
    warf::ApplicaScontoARighe(*righe_, sconto, [this] { CalcolaImportoRiga(); });
}

void TTestoOrdC::ConteggiaEliminazione(bool tutte)
{
    if (tutte) {
        TotaleImponibile = 0;
        return;
    }
    plat::MemTable& t = righe_->TableTesto;
    TotaleImponibile = Arrotonda(DecimaliImporti(), righe_->ImponibileInMemoria(t.isEmpty() ? -1 : t.recNo()));
}

} // namespace warf
