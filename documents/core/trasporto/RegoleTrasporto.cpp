#include "documents/core/trasporto/RegoleTrasporto.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

QTime LeggiOraTrasporto(const QString& testo)
{
    QString t = testo.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(':'));
    for (const char* f : {"H:mm", "H:m", "HH:mm", "H:mm:ss"}) {
        const QTime q = QTime::fromString(t, QString::fromLatin1(f));
        if (q.isValid()) return q;
    }
    return QTime();
}

QString TestoOraTrasporto(const QTime& ora) { return ora.toString(QStringLiteral("HH:mm")); }

void CaricaCodiciTrasporto(TTabXForm* ctx, const QString& sql, TComboCodici* box)
{
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    q.setSql(sql);
    q.open();
    QStringList d, c;
    for (; !q.eof(); q.next()) {
        c << q.field(0)->asString();
        d << q.field(1)->asString();
    }
    box->Carica(d, c);
}

void CaricaAspettoBeni(TTabXForm* ctx, QComboBox* combo)
{
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM ASPETTO ORDER BY DESCRIZIONE"));
    q.open();
    combo->addItem(QString());
    for (; !q.eof(); q.next()) combo->addItem(q.field(0)->asString());
}

void ApplicaDefaultTrasporto(TTabXForm* ctx, const TCampiDefaultTrasporto& c)
{
    auto valore = [ctx](const char* nome) { return ctx->ValoreTabX(QString::fromLatin1(nome), false); };
    auto vuoto = [](const QLineEdit* e) { return e && e->text().trimmed().isEmpty(); };
    if (c.Porto && c.Porto->Valore().isEmpty()) c.Porto->SettaValore(valore("PortoDefault"));
    if (c.ACura && c.ACura->currentText().isEmpty()) {
        const int i = c.ACura->findText(valore("TrasportoACuraDefault"));
        if (i >= 0) c.ACura->setCurrentIndex(i);
    }
    if (c.Vettore && c.Vettore->Valore().isEmpty() && c.Vettore->Combo()->isEnabled())
        c.Vettore->SettaValore(valore("VettoreDefault"));
    if (vuoto(c.DataInizio) && valore("DataInizioTraspDefault") == QLatin1String("1"))
        c.DataInizio->setText(plat::dateToStr(QDate::currentDate()));
    if (vuoto(c.Ora) && valore("OraInizioTraspDefault") == QLatin1String("1"))
        c.Ora->setText(TestoOraTrasporto(QTime::currentTime()));
    if (vuoto(c.Peso)) c.Peso->setText(c.PesoProposto ? c.PesoProposto() : valore("PesoDefault"));
    if (vuoto(c.Colli)) c.Colli->setText(c.ColliProposti ? c.ColliProposti() : valore("ColliDefault"));
    if (c.Aspetto && c.Aspetto->currentText().isEmpty()) c.Aspetto->setCurrentText(valore("AspettoBeniDefault"));
}

QString PesoRigheArrotondato(TDataModuleLert* modulo, const QString& tabellaRighe, const QString& idDocumento)
{
    return plat::floatToStr(
        Arrotonda(modulo->ModuloMagazzino->Decimali, PesoRigheDocumento(modulo->Contesto(), tabellaRighe, idDocumento)));
}

QString ModalitaIncasso(TTabXForm* ctx, const QString& codicePagamento)
{
    QString codice = QStringLiteral("CONT"), descrizione = QStringLiteral("Contante");
    const std::optional<int> pagamento = CodiceIntero(codicePagamento);
    if (ctx && pagamento) {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Query q(&ctx->IBDatabase1, tr.get());
        q.setSql(QStringLiteral("SELECT CODICEGLS, DESCRIZIONEGLS FROM GLSITA_TIPIINCASSO WHERE CODICEPAGAMENTOVELMORA = :P"));
        q.setParam(QStringLiteral("P"), QString::number(*pagamento));
        q.open();
        if (!q.eof()) {
            codice = q.field(0)->asString();
            descrizione = q.field(1)->asString();
        }
    }
    return QStringLiteral("%1 - %2").arg(codice, descrizione);
}

} // namespace warf
