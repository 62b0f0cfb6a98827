#pragma once
// The note archive of the editor tests with a transport-note print dialog
// on the test user's documents data module, and the report library stood in
// for by a recorder: each request's text, and the copy wording its session
// held in ST_DDT_T when it was sent (what the library would print; empty
// for the other print tables).
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include <ostream>
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/notes/StDDTForm.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '"' << s.join(QLatin1Char('|')).toStdString() << '"'; }
QT_END_NAMESPACE

namespace testing_support {

class StampaDDTProva : public ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        plat::setProgramFolder(inst.programFolder());
        precedente_ = warf::InvioStampaSostituibile();
        warf::InvioStampaSostituibile() = [this](int, const QString& testo) {
            richieste << testo;
            const QString s = tag(testo, "CodiceSessione");
            dicitureInviate << (s.isEmpty() || tag(testo, "TabellaTestate") != QLatin1String("ST_DDT_T") ? QString()
                                            : val(QStringLiteral("SELECT FIRST 1 COPIADEL FROM ST_DDT_T WHERE CODICESESSIONE = ") + s));
            if (durante) durante(testo);
            warf::TEsitoKwel e;
            e.Tipo = esitoLibreria;
            return e;
        };
    }
    void TearDown() override
    {
        warf::InvioStampaSostituibile() = precedente_;
        dialoghi.clear();
        modulo_.reset();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    warf::TDataModuleLert* modulo()
    {
        if (!modulo_) {
            modulo_ = std::make_unique<warf::TDataModuleLert>(slot());
            modulo_->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
            modulo_->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        }
        return modulo_.get();
    }
    warf::TStDDTForm& dialogo(qint64 id, bool carico = false, bool stampa2 = false)
    {
        dialoghi.push_back(std::make_unique<warf::TStDDTForm>(nullptr, carico, QString::number(id), modulo(), stampa2));
        return *dialoghi.back();
    }
    // The dialogs that follow on another user's context.
    void comeUtente(int u)
    {
        dialoghi.clear();
        modulo_.reset();
        utenteModulo = u;
        slot_ = nullptr;
    }
    // The one context of the dialogs (the user's, or the one comeUtente named).
    warf::TTabXForm** slot()
    {
        if (!slot_) slot_ = contesto(utenteModulo ? utenteModulo : utente);
        return slot_;
    }
    // A call parameter of the test user's context.
    void parametro(const QString& nome, const QString& testo)
    {
        warf::TTabXForm* c = *slot();
        if (!c->SetV(nome, testo))
            c->Inserisci(QStringLiteral("QRV"), nome, QString(), testo, QString(), QString(), QString(), QString(), QString());
    }
    // The context's main transaction sees what the test wrote since.
    void rinfresca()
    {
        warf::TTabXForm* c = *slot();
        if (c->IBTransaction1.inTransaction()) c->IBTransaction1.commit();
        c->IBTransaction1.start();
    }
    // The value of a tag of a request text, empty when it has none.
    static QString tag(const QString& testo, const char* nome)
    {
        const QString a = QStringLiteral("<%1>").arg(QLatin1String(nome)), c = QStringLiteral("</%1>").arg(QLatin1String(nome));
        const qsizetype i = testo.indexOf(a);
        if (i < 0) return QString();
        const qsizetype da = i + a.size();
        return testo.mid(da, testo.indexOf(c, da) - da);
    }
    // The rows a session code still holds in both print tables.
    int righeSessione(const QString& codice)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_T WHERE CODICESESSIONE = ") + codice).toInt() +
               val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_R WHERE CODICESESSIONE = ") + codice).toInt();
    }

    // The folder of the built libraries (the report library among them).
    static QString cartellaBin()
    {
        QString bin = qEnvironmentVariable("WARF_BIN_DIR");
        if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
        return bin;
    }
    // The library stood in for as one that writes the files a request
    // names (while scriveFile holds).
    void scriviFileRichiesti()
    {
        durante = [this](const QString& testo) {
            if (!scriveFile) return;
            for (const char* t : {"FilePDFStorico", "FileExport"}) {
                const QString f = tag(testo, t);
                if (!f.isEmpty()) {
                    QFile out(f);
                    if (out.open(QIODevice::WriteOnly)) out.write("%PDF-1.4 prova");
                }
            }
        };
    }
    // The account of the mail with PDF, sent by the report library.
    void conto(const QString& porta = QStringLiteral("2525"))
    {
        impostazione(QStringLiteral("DescrAccountSegnala"), QStringLiteral("Magazzino"));
        impostazione(QStringLiteral("IndirizzoSegnala"), QStringLiteral("magazzino@example.com"));
        impostazione(QStringLiteral("NomeAccountSegnala"), QStringLiteral("utente"));
        impostazione(QStringLiteral("PasswordSegnala"), QString::fromLatin1(kPassword));
        impostazione(QStringLiteral("SmtpSegnala"), QStringLiteral("127.0.0.1"));
        impostazione(QStringLiteral("PortaSmtpSegnala"), porta);
    }
    static constexpr const char* kPassword = "Segreta!9";
    bool scriveFile = true;

    plat::ScriptedMessages messaggi;
    QStringList richieste, dicitureInviate;
    std::function<void(const QString&)> durante;
    warf::TEsitoKwel::TTipo esitoLibreria = warf::TEsitoKwel::Eseguito;
    std::vector<std::unique_ptr<warf::TStDDTForm>> dialoghi;
    int utenteModulo = 0;

private:
    std::unique_ptr<warf::TDataModuleLert> modulo_;
    warf::TTabXForm** slot_ = nullptr;
    warf::TInvioStampa precedente_;
};

} // namespace testing_support
