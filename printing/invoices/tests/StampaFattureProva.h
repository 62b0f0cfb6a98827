#pragma once
// The document archive of the editor tests with the invoice lines and the
// invoice print tables, an invoice print dialog on the test user's
// documents data module, and scripted messages.
#include <QStringList>
#include <memory>
#include <ostream>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '"' << s.join(QLatin1Char('|')).toStdString() << '"'; }
QT_END_NAMESPACE

namespace testing_support {

class StampaFattureProva : public ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("StampaFatture"), [&] {
            lineeFatture();
            warf::Schema s;
            warf::DichiaraSchemaStampaFatture(s);
            inst.applyCompanySchema(s);
        });
        // The company's own instalments: the legacy accounting's library is
        // asked only by the tests that switch this off.
        impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        dialoghi.clear();
        modulo_.reset();
        ArchivioNote::TearDown();
    }
    warf::TDataModuleLert* modulo()
    {
        if (!modulo_) {
            modulo_ = std::make_unique<warf::TDataModuleLert>(contesto(utente));
            modulo_->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
            modulo_->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        }
        return modulo_.get();
    }
    // A print dialog on the invoice, `perPagina` rows a page.
    warf::TStFattureForm& dialogo(qint64 id, int perPagina = 8, bool acquisto = false)
    {
        // What the test wrote since the last dialog is seen, as by a window opened afresh.
        plat::Transaction& tr = modulo()->Contesto()->IBTransaction1;
        if (tr.inTransaction()) tr.commit();
        dialoghi.push_back(std::make_unique<warf::TStFattureForm>(nullptr, acquisto, QString::number(id), modulo()));
        dialoghi.back()->EditRighePerPag->setValue(perPagina);
        // The machine's printers are not the tests' business.
        dialoghi.back()->SenzaStampantePredefinita = false;
        return *dialoghi.back();
    }
    // A print dialog on the invoice as it opens: the rows per page read.
    warf::TStFattureForm& dialogoLetto(qint64 id, bool acquisto = false)
    {
        plat::Transaction& tr = modulo()->Contesto()->IBTransaction1;
        if (tr.inTransaction()) tr.commit();
        dialoghi.push_back(std::make_unique<warf::TStFattureForm>(nullptr, acquisto, QString::number(id), modulo()));
        dialoghi.back()->SenzaStampantePredefinita = false;
        return *dialoghi.back();
    }
    // The session's rows of ST_FT_R as "page/line:ID:TIPORIGA:RIEMPIMENTO:DESCRIZIONE", in order.
    QStringList righeSessione(const warf::TStFattureForm& d)
    {
        QStringList l;
        const int n = val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = ") + d.CodiceSessione).toInt();
        for (int k = 0; k < n; ++k)
            l << val(QStringLiteral("SELECT NPAGINA || '/' || NRIGA || ':' || COALESCE(ID, '') || ':' || COALESCE(TIPORIGA, '') "
                                    "|| ':' || COALESCE(RIEMPIMENTO, '') || ':' || COALESCE(DESCRIZIONE, '<null>') FROM ST_FT_R "
                                    "WHERE CODICESESSIONE = %1 ORDER BY NPAGINA, NRIGA ROWS %2 TO %2")
                         .arg(d.CodiceSessione)
                         .arg(k + 1));
        return l;
    }
    QString campoR(const warf::TStFattureForm& d, const QString& colonna, const QString& dove)
    {
        return val(QStringLiteral("SELECT FIRST 1 %1 FROM ST_FT_R WHERE CODICESESSIONE = %2 AND %3 ORDER BY NPAGINA, NRIGA")
                       .arg(colonna, d.CodiceSessione, dove));
    }
    QString contaR(const warf::TStFattureForm& d, const QString& dove)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE CODICESESSIONE = %1 AND %2").arg(d.CodiceSessione, dove));
    }
    QString campoT(const warf::TStFattureForm& d, const QString& colonna, int pagina = 1)
    {
        return val(QStringLiteral("SELECT %1 FROM ST_FT_T WHERE CODICESESSIONE = %2 AND NPAGINA = %3")
                       .arg(colonna, d.CodiceSessione)
                       .arg(pagina));
    }
    plat::ScriptedMessages messaggi;
    std::vector<std::unique_ptr<warf::TStFattureForm>> dialoghi;

private:
    std::unique_ptr<warf::TDataModuleLert> modulo_;
};

} // namespace testing_support
