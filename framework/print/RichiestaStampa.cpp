/*
 * Collects the tags, the action and the named texts of a print request, writes them as one line of
 * text and sends that to the report library. Ordinary tags live in valori_ in the order they were
 * first set, while the single action is kept apart in azione_ with its place in posizioneAzione_.
 * Imposta checks tag names at once, but values are checked only when Testo builds the text.
 * LanciaRichiestaStampa builds, sends, wipes, masks the password and shows the outcome, in that
 * order.
 */
#include "framework/print/RichiestaStampa.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/Messages.h"

namespace warf {

namespace {

const QString kUsaMailDefault = QStringLiteral("UsaApplicativoMailDiDefault");
const QString kPassword = QStringLiteral("Mail_Password");

// The order must match TAzione, shifted by one for Nessuna: StampaDiretta is 2 in the enumeration
// and index 1 here. TagAzione, Imposta and Togli convert by adding or subtracting that 1, so a new
// action goes in the same place in both lists.
const QStringList& tagAzioni()
{
    static const QStringList tag{
        QStringLiteral("AnteprimaDiretta"),   QStringLiteral("StampaDiretta"),
        QStringLiteral("StampaMultiOpzDiretta"), QStringLiteral("EditaReportDiretto"),
        QStringLiteral("MailConPDFDiretta"),  QStringLiteral("MailConXLSDiretta"),
        QStringLiteral("GeneraSoloPDF"),
    };
    return tag;
}

bool eTagMail(const QString& tag)
{
    // The underscore matters: UsaApplicativoMailDiDefault, IndirizzoMail and the like do not match
    // and are written whatever the mail setting is.
    return tag.startsWith(QLatin1String("Mail_"));
}

QString elemento(const QString& tag, const QString& valore)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + valore + QStringLiteral("</") + tag + QLatin1Char('>');
}

// A value must be readable back: neither its own closing tag nor a NUL.
void verifica(const QString& tag, const QString& valore)
{
    // Both messages name the tag but never quote the value, because LanciaRichiestaStampa shows
    // them to the user and the value may be the password.
    if (valore.contains(QChar(0)))
        throw std::invalid_argument(("il valore di " + tag + " contiene un carattere nullo").toStdString());
    if (valore.contains(QStringLiteral("</") + tag + QLatin1Char('>')))
        throw std::invalid_argument(("il valore di " + tag + " contiene il tag di chiusura </" + tag + ">").toStdString());
}

} // namespace

const QStringList& TRichiestaStampa::TagAmmessi()
{
    static const QStringList tag = [] {
        QStringList t{
            QStringLiteral("NomeReport"), QStringLiteral("TitoloStampa"), QStringLiteral("SQLStampa"),
            QStringLiteral("TabellaTestate"), QStringLiteral("TabellaRighe"), QStringLiteral("CodiceSessione"),
            QStringLiteral("CampoVariazioniSaltoPagina"), QStringLiteral("OrientamentoStampa"),
            QStringLiteral("PercorsoTemporaneo"), QStringLiteral("NascondiOpzioniPrint"), QStringLiteral("NascondiForm"),
            QStringLiteral("EditaReport"), QStringLiteral("TabXInizializzato"), QStringLiteral("GeneraPDFStorico"),
            QStringLiteral("FilePDFStorico"), QStringLiteral("FileExport"), QStringLiteral("FileExportArray"),
            QStringLiteral("IndirizzoMail"), QStringLiteral("OggettoMail"), QStringLiteral("CorpoMail"),
            QStringLiteral("ProgrammaMail"), QStringLiteral("UsaApplicativoMailDiDefault"),
            QStringLiteral("Mail_MittenteNome"), QStringLiteral("Mail_MittenteIndirizzo"), QStringLiteral("Mail_UserName"),
            QStringLiteral("Mail_Password"), QStringLiteral("Mail_Smtp"), QStringLiteral("Mail_SmtpPorta"),
            QStringLiteral("Stampante"),
        };
        t += tagAzioni();
        return t;
    }();
    return tag;
}

QString TRichiestaStampa::TagAzione(TAzione azione)
{
    // Nessuna gives index -1 and so an empty name.
    const int i = int(azione) - 1;
    return i >= 0 && i < tagAzioni().size() ? tagAzioni().at(i) : QString();
}

void TRichiestaStampa::Imposta(const QString& tag, const QString& valore)
{
    if (!TagAmmessi().contains(tag))
        throw std::invalid_argument(("tag sconosciuto nella richiesta di stampa: " + tag).toStdString());
    const int azione = int(tagAzioni().indexOf(tag));
    if (azione >= 0) {
        // Only the exact text "1" selects the action. Any other value clears it only if this same
        // action is the current one; a different action stays.
        if (valore == QLatin1String("1")) {
            azione_ = TAzione(azione + 1);
            // Remembers how many ordinary tags precede the action: after two of them it is 2, and
            // Testo writes the action before the element at index 2.
            posizioneAzione_ = int(valori_.size());
        } else if (azione_ == TAzione(azione + 1)) {
            azione_ = TAzione::Nessuna;
        }
        return;
    }
    for (auto& [t, v] : valori_) {
        if (t == tag) {
            v = valore;
            return;
        }
    }
    valori_.emplace_back(tag, valore);
}

void TRichiestaStampa::ImpostaPercorsoTemporaneo(const QString& cartella)
{
    if (!cartella.isEmpty() && QFileInfo(cartella).isDir())
        Imposta(QStringLiteral("PercorsoTemporaneo"), cartella);
    else
        Togli(QStringLiteral("PercorsoTemporaneo"));
}

void TRichiestaStampa::Togli(const QString& tag)
{
    const int azione = int(tagAzioni().indexOf(tag));
    if (azione >= 0) {
        if (azione_ == TAzione(azione + 1)) azione_ = TAzione::Nessuna;
        return;
    }
    for (auto it = valori_.begin(); it != valori_.end(); ++it) {
        if (it->first == tag) {
            // Keeps the action behind the same neighbours: with two tags before it, removing the
            // first changes 2 to 1. The value -1 is never greater than an index, so "after them
            // all" survives.
            if (posizioneAzione_ > int(it - valori_.begin())) --posizioneAzione_;
            valori_.erase(it);
            return;
        }
    }
}

bool TRichiestaStampa::Contiene(const QString& tag) const
{
    for (const auto& [t, v] : valori_)
        if (t == tag) return true;
    return azione_ != TAzione::Nessuna && TagAzione(azione_) == tag;
}

QString TRichiestaStampa::Valore(const QString& tag) const
{
    for (const auto& [t, v] : valori_)
        if (t == tag) return v;
    // The action has no entry in valori_, so its "1" is made up here. An empty result may mean an
    // absent tag or an empty value; Contiene tells them apart.
    if (azione_ != TAzione::Nessuna && TagAzione(azione_) == tag) return QStringLiteral("1");
    return QString();
}

void TRichiestaStampa::AggiungiVariabile(const QString& nome, const QString& testo)
{
    for (auto& [n, t] : variabili_) {
        if (n == nome) {
            t = testo;
            return;
        }
    }
    variabili_.emplace_back(nome, testo);
}

bool TRichiestaStampa::scriveMail() const
{
    if (!Contiene(kUsaMailDefault)) return false;
    bool ok = false;
    const qint64 n = Valore(kUsaMailDefault).trimmed().toLongLong(&ok);
    // A failed conversion also yields 0, so ok must be tested too: " 0 " lets the Mail_ tags
    // through, while an empty text or "no" does not.
    return ok && n == 0;
}

QString TRichiestaStampa::Testo() const
{
    const bool mail = scriveMail();
    QString testo = QStringLiteral("<ZynForm>");
    const QString azione = azione_ != TAzione::Nessuna ? elemento(TagAzione(azione_), QStringLiteral("1")) : QString();
    // A negative position becomes the number of tags, which the loop never reaches; the check
    // after the loop then writes the action last. This also covers a request with no ordinary
    // tags.
    const int dove = posizioneAzione_ < 0 ? int(valori_.size()) : std::min(posizioneAzione_, int(valori_.size()));
    for (int i = 0; i < int(valori_.size()); ++i) {
        // This comes before the Mail_ filter, so the action is still written when the tag at its
        // position is skipped.
        if (i == dove) testo += azione;
        const auto& [tag, valore] = valori_[size_t(i)];
        if (eTagMail(tag) && !mail) continue;
        verifica(tag, valore);
        testo += elemento(tag, valore);
    }
    if (dove == int(valori_.size())) testo += azione;
    if (!variabili_.empty()) {
        QString variabili;
        for (const auto& [nome, valore] : variabili_) {
            // Name and text sit inside Variabile and Variabili as well, and a reader stops at the
            // first matching closing tag. A text holding "</Variabile>" would cut the outer
            // element short, so the outer names are checked besides Nome and Testo.
            for (const QString& contenitore : {QStringLiteral("Variabile"), QStringLiteral("Variabili")}) {
                verifica(contenitore, nome);
                verifica(contenitore, valore);
            }
            verifica(QStringLiteral("Nome"), nome);
            verifica(QStringLiteral("Testo"), valore);
            variabili += elemento(QStringLiteral("Variabile"),
                                  elemento(QStringLiteral("Nome"), nome) + elemento(QStringLiteral("Testo"), valore));
        }
        testo += elemento(QStringLiteral("Variabili"), variabili);
    }
    testo += QStringLiteral("</ZynForm>");
    return testo;
}

QString TRichiestaStampa::TestoSenzaPassword(const QString& testo)
{
    const QString apertura = QLatin1Char('<') + kPassword + QLatin1Char('>');
    const QString chiusura = QStringLiteral("</") + kPassword + QLatin1Char('>');
    QString risultato = testo;
    qsizetype da = 0;
    while ((da = risultato.indexOf(apertura, da)) >= 0) {
        const qsizetype inizio = da + apertura.size();
        qsizetype fine = risultato.indexOf(chiusura, inizio);
        if (fine < 0) fine = risultato.size();   // a cut text: drop everything after the tag
        risultato.remove(inizio, fine - inizio);
        // The search resumes after the opening tag, now followed directly by its closing tag;
        // resuming at the opening tag itself would find it again forever.
        da = inizio;
    }
    return risultato;
}

bool LanciaRichiestaStampa(int numeroUtente, const TRichiestaStampa& richiesta, const TMessaggiKwel& messaggi)
{
    QString testo;
    try {
        // The text is built before the library is touched, so a refused request loads nothing.
        testo = richiesta.Testo();
    } catch (const std::invalid_argument& e) {
        plat::messageDlg(QStringLiteral("Richiesta di stampa non valida:") + QLatin1Char('\n') + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    TEsitoKwel esito = ChiamaShowKwel11UniFormD(numeroUtente, 0, testo, messaggi.NomeLibreria);
    testo.fill(QChar(0));
    const QString password = richiesta.Valore(kPassword);
    // The library's error may quote the request, so the password is masked before the message is
    // shown. An empty password is skipped because an empty search text matches at every position.
    if (!password.isEmpty()) esito.Dettaglio.replace(password, QStringLiteral("********"));
    MostraEsitoKwel(esito, messaggi, "ShowKwel11UniFormD");
    return esito.Riuscito();
}

} // namespace warf
