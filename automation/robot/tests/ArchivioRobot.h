#pragma once
// The archive of the robot's tests: the processing archive (its incoming
// line "DCAR1" of type "DDTA" loading warehouse 1 with causal "ACQ", its
// supplier-order line "OFE" of type "OFE") with the serial registry, the
// robot's table AZIMO, the agents' virtual-order line "VIRT" (type
// "VIRTV") and two articles whose classifications compose serials
// ("GIACCA"/"BLU" and "CAPPOTTO"/"050"). Helpers write chain rows, virtual
// orders and their rows.
#include <QDate>
#include <QFile>

#include "automation/data/SchemaAzimo.h"
#include "automation/robot/AzimoClasses.h"
#include "framework/context/TabXForm.h"
#include "picking/data/SchemaPicking.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/elab/ArchivioElab.h"

namespace testing_support {

class ArchivioRobot : public ArchivioElab {
protected:
    void SetUp() override
    {
        ArchivioElab::SetUp();
        inst.companyStep(QStringLiteral("ArchivioRobot"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaPicking(s);
            warf::DichiaraSchemaAzimo(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DCAR1'"));
            sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('VIRT', 'ORDC', 4, 1)"));
            sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                               "VALUES ('VIRTV', 'VIRT', 'Ordine virtuale', 'C', '1')"));
            articolo(QStringLiteral("GIACCA"), QStringLiteral("BLU"),
                     QStringLiteral("CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4"),
                     QStringLiteral("'UO', 'P4', 'GIAC', 'LANA'"));
            articolo(QStringLiteral("CAPPOTTO"), QStringLiteral("050"),
                     QStringLiteral("CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4"),
                     QStringLiteral("'DO', 'A4', 'CAPP', 'PANN'"));
        });
    }

    // The processing library of the program folder: the stand-in that moves
    // stock ("VelmoElab.so" of the build), or the one that records its calls
    // (`registra`); none when `nessuna`.
    void libreriaElab(bool registra)
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        if (registra)
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
        else
            ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), dest));
    }
    void senzaLibreriaElab() { QFile::remove(inst.programFolder() + QStringLiteral("VelmoElab.so")); }

    // A chain row; empty texts are NULL.
    struct Riga {
        int id = 0;
        QVariant nr;
        QString orig = QStringLiteral("VIRTV"), dest, azione, soggetto = QStringLiteral("CLIORIG"), attivazione;
        QString codCli, codFor, complementare;
        int agente = 0;
        int disabilita = 0;
        QString descrizione;
    };
    void azimo(const Riga& r)
    {
        auto t = [](const QString& v) {
            return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + QString(v).replace('\'', "''") + QLatin1Char('\'');
        };
        sql(QStringLiteral("INSERT INTO AZIMO (ID, NR, TIPODOCUMENTOORIG, TIPODOCUMENTODEST, DESCRIZIONE, TIPOAZIONE, "
                           "SOGGETTODEST, CODCLIDEST, CODFORDEST, TIPOATTIVAZIONE, TIPODOCCOMPLEMENTARE, AGENTE, DISABILITA) "
                           "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13)")
                .arg(r.id)
                .arg(r.nr.isNull() ? QStringLiteral("NULL") : QString::number(r.nr.toInt()))
                .arg(t(r.orig), t(r.dest), t(r.descrizione.isEmpty() ? QStringLiteral("Azione %1").arg(r.id) : r.descrizione),
                     t(r.azione), t(r.soggetto), t(r.codCli), t(r.codFor))
                .arg(t(r.attivazione), t(r.complementare))
                .arg(r.agente)
                .arg(r.disabilita));
    }

    // The chain of the virtual-order type in mode 0: action 1 into the
    // supplier-order type `ordF` for the party rule `soggetto1` (supplier
    // "2000" when given), then action 2 into the incoming type `ddtCar` for
    // the order's supplier.
    void catena(const QString& ordF = QStringLiteral("OFE"), const QString& ddtCar = QStringLiteral("DDTA"),
                const QString& soggetto1 = QStringLiteral("FORDESTSPECIFICATO"))
    {
        Riga uno;
        uno.id = 1;
        uno.nr = 1;
        uno.dest = ordF;
        uno.azione = warf::NomeTipoAzione(warf::Azimo::OrdFDaOrdCVirt);
        uno.soggetto = soggetto1;
        uno.codFor = QStringLiteral("2000");
        uno.attivazione = QStringLiteral("ATTIVASUIMPMAGVIRT");
        uno.descrizione = QStringLiteral("Ordine al fornitore");
        azimo(uno);
        Riga due;
        due.id = 2;
        due.nr = 2;
        due.dest = ddtCar;
        due.azione = warf::NomeTipoAzione(warf::Azimo::DDTCarDaOrdF);
        due.soggetto = QStringLiteral("FORORIG");
        due.attivazione = QStringLiteral("ATTIVADAAZIONEPREC");
        due.descrizione = QStringLiteral("Carico dal fornitore");
        azimo(due);
    }

    // A virtual order of line "VIRT" dated `data`, for customer "1000"; its ID.
    qint64 virtuale(const QDate& data = QDate(2024, 7, 10))
    {
        return ordine(QStringLiteral("VIRT"), QStringLiteral("0001"), data, QStringLiteral("1000"), QStringLiteral("VIRTV"));
    }
    void rigaVirtuale(qint64 id, int nriga, const QString& codice, const QString& estensione, double quantita)
    {
        rigaOrdine(id, nriga, codice, QStringLiteral("Descr ") + codice, quantita, 10);
        if (!estensione.isEmpty())
            sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = '%1' WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                    .arg(estensione)
                    .arg(id)
                    .arg(nriga));
    }
    // A description row (no article code).
    void rigaDescrittiva(qint64 id, int nriga, const QString& testo)
    {
        sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, %2, '%3')")
                .arg(id)
                .arg(nriga)
                .arg(testo));
    }

    // The builder of the mode on the context of "mario".
    warf::TAzimoBuilder& builder(warf::TModoAzimo modo = warf::TModoAzimo::ImpegnoOrdineCliente)
    {
        builder_ = std::make_unique<warf::TAzimoBuilder>(nullptr, contesto(utente), modo);
        return *builder_;
    }

    std::unique_ptr<warf::TAzimoBuilder> builder_;
};

} // namespace testing_support
