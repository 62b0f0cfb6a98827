#pragma once
// The archive of the receipt editor's tests: the document archive
// (ArchivioNote) with the receipt columns, the receipt lines "CO1" (types
// "COV" "Corrispettivo" with the transport causal "VEN", and "COR"
// "Ricevuta") and "CO2" (type "CO2V"), all of four digits; the payment
// term 3 "Contanti"; the customer "1700" "Neri Sas" with its destination,
// carrier "V1", port "F", payment 3 and the invoice holder "1000"; the
// vehicles "AUTO1" of "1000" (FIAT Panda) and "AUTO2" of "1700"; on CO1
// the receipts "0014" of 03/03/2025 (customer 1000) and "0020" of
// 10/01/2025 (customer 1500, whose holder "1600" is blocked), on CO2
// "0001" of 05/05/2025. Every user's last receipt line is "CO1"; the
// receipt print dialog records its calls ("mode|ID|copies") in `stampe`;
// messages are scripted.
#include <QStringList>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/FinestreCorrisp.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

namespace testing_support {

class ArchivioCorrisp : public ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("ArchivioCorrisp"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaCorrisp(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO1', 'CORR', 'COV', 4)"));
            sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO2', 'CORR', 'CO2V', 4)"));
            for (const char* t : {"('COV', 'CO1', 'Corrispettivo', 'VEN'", "('COR', 'CO1', 'Ricevuta', NULL",
                                  "('CO2V', 'CO2', 'Corrispettivo negozio', NULL"})
                sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, CAUTRASDEF, COLLEGATOACLIOFOR, "
                                   "ATTIVO) VALUES ") +
                    QString::fromLatin1(t) + QStringLiteral(", 'C', '1')"));
            sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE) VALUES (3, 'Contanti')"));
            sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, DRAGSOC1, DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, "
                               "DNAZIONE1, VETTOREABITUALE, PORTO, CODICEPAGAMENTO, INTESTATARIOFATTURA, CODICEBANCA, AGENTE) "
                               "VALUES ('1700', 'Neri Sas', 'Neri magazzino', 'Via Po 1', '10100', 'Torino', 'TO', "
                               "'Italia', 'V1', 'F', '3', '1000', 'B1', 'AG1')"));
            sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA, MODELLO, TARGA) "
                               "VALUES ('AUTO1', '1000', 'FIAT', 'Panda', 'AB123CD')"));
            sql(QStringLiteral("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, MARCA, MODELLO, TARGA) "
                               "VALUES ('AUTO2', '1700', 'FIAT', 'Doblo', 'EF456GH')"));
            corrisp(QStringLiteral("CO1"), QStringLiteral("0014"), QDate(2025, 3, 3), QStringLiteral("1000"));
            corrisp(QStringLiteral("CO1"), QStringLiteral("0020"), QDate(2025, 1, 10), QStringLiteral("1500"));
            corrisp(QStringLiteral("CO2"), QStringLiteral("0001"), QDate(2025, 5, 5), QStringLiteral("1000"),
                    QStringLiteral("CO2V"));
        });
        for (int u : {utente, secondoUtente, utenteRistretto})
            inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CO1"));
        warf::RegistraApertura(warf::FinestreCorrisp::StCorrisp(), [this](warf::TRichiestaApertura& r) {
            stampe << r.Modo + QLatin1Char('|') + r.Codice + QLatin1Char('|') + r.Valori[QStringLiteral("NCopie")].toString();
        });
        plat::setProgramFolder(inst.programFolder());
    }
    void TearDown() override
    {
        finestre.clear();
        warf::RegistraApertura(warf::FinestreCorrisp::StCorrisp(), {});
        warf::RegistraEditorDocumento(QStringLiteral("CORR"), {});
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }

    // A receipt of the line: number, date, customer (empty: NULL) and type
    // (empty: "COV"); FATTURATO, STAMPATO and SCARICATO 0; its ID.
    qint64 corrisp(const QString& linea, const QString& numero, const QDate& data, const QString& cliente,
                   const QString& tipo = QStringLiteral("COV"))
    {
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDCORRISPCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                           "FATTURATO, STAMPATO, SCARICATO) VALUES (%1, '%2', '%3', '%4', '%5', %6, 0, '0', 0)")
                .arg(QString::number(id), linea, data.toString(QStringLiteral("yyyy-MM-dd")), numero, tipo,
                     cliente.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + cliente + QLatin1Char('\'')));
        return id;
    }
    qint64 idCorrisp(const QString& linea, const QString& numero)
    {
        return val(QStringLiteral("SELECT ID FROM CORRISP WHERE LINEA = '%1' AND NDOCUMENTO = '%2'").arg(linea, numero))
            .toLongLong();
    }
    QString colonna(qint64 id, const char* c)
    {
        return val(QStringLiteral("SELECT %1 FROM CORRISP WHERE ID = %2").arg(QString::fromLatin1(c)).arg(id));
    }
    int corrispettivi() { return val(QStringLiteral("SELECT COUNT(*) FROM CORRISP")).toInt(); }

    // A window on the user's context (the test user when 0), its list open
    // on the user's last line.
    warf::TCorrispForm& finestra(int chi = 0)
    {
        finestre.push_back(std::make_unique<warf::TCorrispForm>(nullptr, contesto(chi ? chi : utente)));
        return *finestre.back();
    }

    plat::ScriptedMessages messaggi;
    QStringList stampe;
    std::vector<std::unique_ptr<warf::TCorrispForm>> finestre;
};

} // namespace testing_support
