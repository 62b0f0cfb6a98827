#include "documents/core/soggetti/QrCodeSoggetto.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <memory>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "parties/qrcode/QrCodeForm.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// The fiscal identity a QR code carries; an empty text is an identifier
// the code lacks.
struct Identita {
    QString cf;
    QString piva;
    bool nessuna() const { return cf.isEmpty() && piva.isEmpty(); }
};

// Nothing when the text is no JSON object. An object without "anag", or
// whose "cf" or "piva" is there but not a text, carries neither number: a
// code that is not what it claims to be links nobody.
std::optional<Identita> leggiIdentita(const QString& testo)
{
    QJsonParseError errore;
    const QJsonDocument doc = QJsonDocument::fromJson(testo.trimmed().toUtf8(), &errore);
    if (errore.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonValue anag = doc.object().value(QLatin1String("anag"));
    if (!anag.isObject()) return Identita{};
    const QJsonObject o = anag.toObject();
    const QJsonValue cf = o.value(QLatin1String("cf"));
    const QJsonValue piva = o.value(QLatin1String("piva"));
    const auto assenteOTesto = [](const QJsonValue& v) { return v.isUndefined() || v.isNull() || v.isString(); };
    if (!assenteOTesto(cf) || !assenteOTesto(piva)) return Identita{};
    return Identita{cf.toString(), piva.toString()};
}

struct Conteggi {
    int liberi = 0;
    int bloccati = 0;
    QString codiceLibero;   // one of the free parties
};

// The partners of the table with that VAT number or tax code (only the
// identifiers the code carries are compared), as committed now: a partner
// registered or blocked by another user since the editor's transaction
// began counts. BLOCCO is compared as text, since the customers keep it as
// a character and the suppliers as a number.
Conteggi conta(TDataModuleLert& dm, const QString& tabella, const Identita& id)
{
    QStringList condizioni;
    ParametriSql parametri;
    if (!id.piva.isEmpty()) {
        condizioni << QStringLiteral("PI = :PI");
        parametri.emplace_back(QStringLiteral("PI"), id.piva);
    }
    if (!id.cf.isEmpty()) {
        condizioni << QStringLiteral("CF = :CF");
        parametri.emplace_back(QStringLiteral("CF"), id.cf);
    }
    TTabXForm* ctx = dm.Contesto();
    TransazioneLettura lettura(&ctx->IBDatabase1);
    plat::Query q(&ctx->IBDatabase1, lettura.get());
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT "
                                     "SUM(CASE WHEN CAST(BLOCCO AS VARCHAR(10)) = '1' THEN 1 ELSE 0 END) AS BLOCCATI, "
                                     "SUM(CASE WHEN BLOCCO IS NULL OR CAST(BLOCCO AS VARCHAR(10)) = '0' THEN 1 ELSE 0 END) "
                                     "AS LIBERI, "
                                     "MIN(CASE WHEN BLOCCO IS NULL OR CAST(BLOCCO AS VARCHAR(10)) = '0' THEN CODICE END) "
                                     "AS LIBERO FROM ") +
                          tabella + QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" OR ")),
                      parametri);
    q.open();
    Conteggi c;
    c.bloccati = q.fieldByName(QStringLiteral("BLOCCATI")).asInteger();
    c.liberi = q.fieldByName(QStringLiteral("LIBERI")).asInteger();
    c.codiceLibero = q.fieldByName(QStringLiteral("LIBERO")).asString();
    q.close();
    return c;
}

QString errore(const QString& testo)
{
    plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK);
    return QString();
}

QString avviso(const QString& testo)
{
    plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK);
    return QString();
}

} // namespace

QString AcquisisciQRCode(QWidget* owner, TDataModuleLert& dm, bool fornitore, const QString& testo,
                         TUnicoSoggettoQr unico)
{
    const std::optional<Identita> id = leggiIdentita(testo);
    if (!id) return errore(QStringLiteral("Formato QR Code non valido"));
    if (id->nessuna())
        return errore(QStringLiteral("Nel QR Code non sono stati individuati partita IVA né codice fiscale"));

    const Conteggi c = conta(dm, fornitore ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI"), *id);
    if (c.liberi >= 2)
        return avviso(QStringLiteral("Attenzione: cliente presente più volte. Effettuare selezione manuale"));
    if (c.liberi == 0 && c.bloccati >= 1)
        return avviso(QStringLiteral("Attenzione: cliente bloccato. Non è ammessa la produzione di documenti"));

    if (c.liberi == 1 && unico == TUnicoSoggettoQr::Codice) return c.codiceLibero;
    // One free partner or none: the registration compares or registers,
    // shown beside the frame while it runs.
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaDocumento(
        owner, fornitore ? QStringLiteral("fornitori") : QStringLiteral("clienti"), &dm));
    f->MemoQrCode->setPlainText(testo);
    f->show();
    if (fornitore)
        f->NuovoFornitore();
    else
        f->NuovoCliente();
    return f->modalResult() == plat::mrOk ? f->CodiceInserito : QString();
}

} // namespace warf
