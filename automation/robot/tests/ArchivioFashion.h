#pragma once
// The archive of the robot's fashion chain: the robot's archive with the
// portal sessions, the simulations and the production tables; the article
// "ART1" in sizes M and L; the virtual-order line "VIRT" made of order type
// 1 (warehouse 1, four digits) with the types "OVI" (the robot's virtual
// orders) and "OVC" (the complementary type), the production line "PROD"
// (order type 0, warehouse 1) with the type "OPR" (causal "ORC"), the
// series of warehouse 1 for "VIRT" in LINEEORDINI; the agent 7 "agente7".
// Two documents data modules on contexts of their own stand for the
// action's origin and destination.
#include <QDate>
#include <memory>

#include "automation/data/SchemaSimulazioni.h"
#include "channels/data/SchemaPortale.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "production/data/SchemaProduzione.h"
#include "automation/robot/tests/ArchivioRobot.h"
#include "warehouse/data/DMWarf.h"

class ArchivioFashion : public testing_support::ArchivioRobot {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioRobot::SetUp();
        inst.companyStep(QStringLiteral("CatenaFashion"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaPicking(s);
            warf::DichiaraSchemaPortale(s);
            warf::DichiaraSchemaSimulazioni(s);
            warf::DichiaraSchemaProduzione(s);
            inst.applyCompanySchema(s);
            sql("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'VIRT'");
            sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO, TIPOORDINE) VALUES ('PROD', 'ORDC', 4, 1, 0)");
            for (const char* t : {"('OVI', 'VIRT', 'Ordine virtuale'", "('OVC', 'VIRT', 'Ordine simulazione'",
                                  "('OPR', 'PROD', 'Ordine produzione'"})
                sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                                   "VALUES ") +
                    QString::fromLatin1(t) + QStringLiteral(", 'C', '1')"));
            // The production orders are committed with the order causal.
            sql("UPDATE TIPIDOC SET CAUMAG = 'ORC' WHERE TIPODOCUMENTO = 'OPR'");
            sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO, LINEAORIGINE) VALUES ('PROD', 'OPR', 1, 'VIRT')");
            sql("INSERT INTO AGENTI (CODICE, DESCRIZIONE, USERNAME) VALUES (7, 'Agente sette', 'agente7')");
            for (const char* e : {"M", "L"})
                sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                                   "(GEN_ID(IDANAMAGCOUNTER, 1), 'ART1', '%1', 'Giacca', 'PZ', 22)")
                        .arg(QLatin1String(e)));
        });
    }
    void TearDown() override
    {
        origine_.reset();
        destinazione_.reset();
        ArchivioRobot::TearDown();
    }

    // The action's two data modules, each on a context of its own.
    warf::TDataModuleLert& origine()
    {
        if (!origine_) origine_ = std::make_unique<warf::TDataModuleLert>(contesto(utente));
        return *origine_;
    }
    warf::TDataModuleLert& destinazione()
    {
        if (!destinazione_) destinazione_ = std::make_unique<warf::TDataModuleLert>(contesto(utente));
        return *destinazione_;
    }

    // A production order of line PROD, type OPR, customer 1000, dated
    // `data`, as the robot makes it from a virtual order: a row per serial
    // (article ART1, the size given, amount 10 per row), the portal session
    // it confirms with the serials scanned, and the virtual order of line
    // VIRT whose rows were exported to that session. Committed: an order
    // movement per row in warehouse 1, SCARICATO 1. Its ID.
    qint64 ordineProduzione(const QDate& data, const QString& taglia, const QStringList& seriali, bool impegnato = false)
    {
        const qint64 id = val("SELECT GEN_ID(IDORDCCOUNTER, 1) FROM RDB$DATABASE").toLongLong();
        const qint64 virt = val("SELECT GEN_ID(IDORDCCOUNTER, 1) FROM RDB$DATABASE").toLongLong();
        const qint64 sessione = val("SELECT GEN_ID(P_STOSESSIONGEN, 1) FROM RDB$DATABASE").toLongLong();
        const QString giorno = data.toString(QStringLiteral("yyyy-MM-dd"));
        sql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                           "FATTURATO, STAMPATO, SCARICATO, OPERATORE, RIFIDWEB) VALUES (%1, 'PROD', '%2', '%1', 'OPR', "
                           "'1000', 0, '0', %3, %4, '%5')")
                .arg(id)
                .arg(giorno)
                .arg(impegnato ? 1 : 0)
                .arg(utente)
                .arg(sessione));
        sql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                           "FATTURATO, STAMPATO, SCARICATO, NOTE) VALUES (%1, 'VIRT', '%2', '%1', 'OVI', '1000', 0, '0', "
                           "0, '<PASSATO IN PRODUZIONE>')")
                .arg(virt)
                .arg(giorno));
        sql(QStringLiteral("INSERT INTO P_STOSESSION (ID) VALUES (%1)").arg(sessione));
        sql(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, RIFIDORDCONFERMA, ID_RIF_ORIG) VALUES "
                           "(%1, 'AUTORIZZATO', 1, %2, %3)")
                .arg(sessione)
                .arg(id)
                .arg(virt));
        for (int i = 0; i < seriali.size(); ++i) {
            const QString s = seriali[i].isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + seriali[i] + QLatin1Char('\'');
            sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                               "DESCRIZIONE, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, SERIALE) VALUES (%1, %2, "
                               "'ART1', '%3', 'Giacca', 1, 10, 10, 22, %4)")
                    .arg(id)
                    .arg(i + 1)
                    .arg(taglia, s));
            sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                               "QUANTITAINCIFRE, SERIALE, ID_SESS_ORD_EXP) VALUES (%1, %2, 'ART1', '%3', 1, %4, %5)")
                    .arg(virt)
                    .arg(i + 1)
                    .arg(taglia, s)
                    .arg(sessione));
            sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, QUANTITA, STATUS) VALUES "
                               "(GEN_ID(P_STOINSCAR, 1), %1, %2, 1, 1)")
                    .arg(sessione)
                    .arg(s));
            if (impegnato)
                sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CODICEARTICOLO, ESTENSIONECODICEART, "
                                   "QUANTITAORDINATA, QUANTITAEVASA, NUMEROSERIALE, RIFIDDOC, RIFLINEADOC, RIFNRIGADOC, "
                                   "DATA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, 'ART1', '%1', 1, 0, %2, %3, 'PROD', %4, "
                                   "'%5')")
                        .arg(taglia, s)
                        .arg(id)
                        .arg(i + 1)
                        .arg(giorno));
        }
        return id;
    }

    // An outgoing note of line DDT1 with the rows given as "code/size qty
    // price" ("-" for a descriptive row), each discounted by 10%; its ID.
    qint64 notaConRighe(const QStringList& righe, const QDate& data = QDate(2024, 5, 20))
    {
        const qint64 id = nota(false, QStringLiteral("7"), data);
        righeDocumento(QStringLiteral("RIGHEDDT"), id, righe, 10);
        return id;
    }
    // A virtual order of line VIRT, type OVI, for customer 1000 (payment 3,
    // its order number "C-77") with the rows given as notaConRighe takes
    // them, without discount; its ID.
    qint64 ordineVirtuale(const QStringList& righe, const QString& note = QString())
    {
        const qint64 id = ordine(QStringLiteral("VIRT"), QStringLiteral("0009"), QDate(2024, 5, 20), QStringLiteral("1000"),
                                 QStringLiteral("OVI"));
        sql(QStringLiteral("UPDATE ORDC SET CODICEPAGAMENTO = 3, NUMEROORDINECLI = 'C-77', NOTE = %1 WHERE ID = %2")
                .arg(note.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + note + QLatin1Char('\''))
                .arg(id));
        righeDocumento(QStringLiteral("RIGHEORDC"), id, righe, 0);
        return id;
    }
    // The rows of a document: "code/size qty price" (described "Giacca
    // <size>", unit PZ, VAT 22, the amount less the discount) or "-" for a
    // descriptive row.
    void righeDocumento(const QString& tabella, qint64 id, const QStringList& righe, double sconto)
    {
        for (int i = 0; i < righe.size(); ++i) {
            const QStringList p = righe[i].split(QLatin1Char(' '));
            if (p[0] == QLatin1String("-")) {
                sql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%2, %3, 'Nota')")
                        .arg(tabella)
                        .arg(id)
                        .arg(i + 1));
                continue;
            }
            const QStringList a = p[0].split(QLatin1Char('/'));
            sql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, UDM, "
                               "QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (%2, %3, '%4', '%5', "
                               "'Giacca %5', 'PZ', %6, %7, %8, %9, 22)")
                    .arg(tabella)
                    .arg(id)
                    .arg(i + 1)
                    .arg(a[0], a.value(1), p[1], p[2])
                    .arg(sconto)
                    .arg(p[1].toDouble() * p[2].toDouble() * (100 - sconto) / 100));
        }
    }

    int conta(const QString& daDove) { return val(QStringLiteral("SELECT COUNT(*) FROM ") + daDove).toInt(); }

    std::unique_ptr<warf::TDataModuleLert> origine_, destinazione_;
};
