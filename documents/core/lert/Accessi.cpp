// Whether a saved printer is still installed, and the per-note access
// record of transport notes with the notice of ready integrations.
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/print/label/StampaTermica.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {
const QString kIntegrazioni = QStringLiteral("NUOVEINTEGRAZIONIPRONTE");

// The column names are written into the statement text, so only the
// record's own integer columns pass.
bool ColonnaAccessi(const QString& colonna)
{
    return colonna == QLatin1String("ULTIMOUSERTESTO") || colonna == kIntegrazioni;
}
} // namespace

bool TDataModuleLert::VerificaEsistenzaStampante(const QString& stampante)
{
    QStringList installate;
    if (!DescrittoriStampanti(installate)) return false;
    return installate.contains(stampante);
}

int TDataModuleLert::GetCampoAccessiDDT(const QString& idDDT, const QString& colonna)
{
    bool ok = false;
    const qint64 id = idDDT.trimmed().toLongLong(&ok);
    if (!ok || !ColonnaAccessi(colonna)) return -1;
    TTabXForm* ctx = Contesto();
    try {
        // What others committed up to now, in the attachment's shared read
        // transaction: no transaction of its own at every opening of rows,
        // and the statement kept prepared for the next.
        const QString sql = QStringLiteral("SELECT FIRST 1 %1 FROM ACCESSIDDT WHERE IDDDT = :IDDDT").arg(colonna);
        plat::Statement& s = IstruzionePerTesto(istruzioni_, ctx->IBDatabase1, ctx->IBDatabase1.readTransaction(), sql);
        s.setSql(sql);
        s.clearParams();
        s.setParam(QStringLiteral("IDDDT"), id);
        s.execQuery();
        const int valore = (s.eof() || s.field(0).isNull()) ? -1 : int(s.field(0).asInt64());
        s.close();
        return valore;
    } catch (const std::exception&) {
        return -1;
    }
}

bool TDataModuleLert::SetCampoAccessiDDT(const QString& idDDT, const QString& colonna, int valore)
{
    const QString titolo = QStringLiteral("Errore interno durante l'aggiornamento degli accessi DDT");
    bool ok = false;
    const qint64 id = idDDT.trimmed().toLongLong(&ok);
    if (!ok || !ColonnaAccessi(colonna)) {
        plat::messageDlg(titolo + QLatin1Char('\r') + QStringLiteral("Documento o colonna non validi"),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    TTabXForm* ctx = Contesto();
    try {
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Statement s(&ctx->IBDatabase1, &tr);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM ACCESSIDDT WHERE IDDDT = :IDDDT"));
        s.setParam(QStringLiteral("IDDDT"), id);
        s.execQuery();
        const bool esiste = s.field(0).asInt64() > 0;
        s.close();
        if (esiste)
            s.setSql(QStringLiteral("UPDATE ACCESSIDDT SET %1 = :VALORE WHERE IDDDT = :IDDDT").arg(colonna));
        else
            s.setSql(QStringLiteral("INSERT INTO ACCESSIDDT (ID, IDDDT, %1) "
                                    "VALUES (GEN_ID(IDACCESSIDDTCOUNTER, 1), :IDDDT, :VALORE)").arg(colonna));
        s.setParam(QStringLiteral("IDDDT"), id);
        s.setParam(QStringLiteral("VALORE"), valore);
        s.execute();
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        plat::messageDlg(titolo + QLatin1Char('\r') + QString::fromUtf8(e.what()), plat::MsgType::Error, plat::mbOK);
        return false;
    }
}

void TDataModuleLert::VerificaSegnalazioniDDT(const QString& idDDT)
{
    if (GetCampoAccessiDDT(idDDT, kIntegrazioni) != 1) return;
    plat::showMessage(QStringLiteral("Integrazioni pronte"));
    SetCampoAccessiDDT(idDDT, kIntegrazioni, 0);
}

} // namespace warf
