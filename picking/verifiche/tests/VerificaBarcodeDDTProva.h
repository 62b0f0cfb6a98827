#pragma once
// The note editor with the picking check on its "Barcode Ver" page, on the
// archive of the note tests with the picking tables: notes and rows written
// directly, the check entered as the user does, scans typed into its box.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/data/SchemaPicking.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "platform/format/Format.h"
#include "testing/documents/FinestraNoteProva.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testing_support {

inline QString q(const char* s) { return QString::fromUtf8(s); }

class VerificaBarcodeDDTProva : public FinestraNoteProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraNoteProva::SetUp();
        inst.companyStep(QStringLiteral("VerificaBarcodeDDT con misure dei cartoni"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaPicking(s);
            inst.applyCompanySchema(s);
        });
        warf::RegistraVerificaBarcodeDDT();
    }
    void TearDown() override
    {
        FinestraNoteProva::TearDown();
        warf::RegistraApertura(warf::Finestre::VerificaBarcodeDDT, {});
        warf::RegistraApertura(warf::Finestre::StampaDDT, {});
    }
    // A row of the note: code, quantity, extension, notes and location
    // (empty: NULL).
    void rigaNota(qint64 id, int nriga, const QString& codice, double quantita, const QString& estensione = QString(),
                  const QString& note = QString(), const QString& ubicazione = QString())
    {
        riga(false, id, nriga, codice, q("Riga ") + codice, quantita, 1);
        auto testo = [](const QString& s) { return s.isEmpty() ? q("NULL") : q("'") + s + q("'"); };
        sql(q("UPDATE RIGHEDDT SET ESTENSIONECODICE = %1, NOTE = %2, UBICAZIONE = %3 WHERE CODICEDOCUMENTO = %4 AND NRIGA = %5")
                .arg(testo(estensione), testo(note), testo(ubicazione))
                .arg(id)
                .arg(nriga));
    }
    // The note's rows page opened and its check entered.
    warf::TFrameDDTBarcodeVer& verifica(qint64 id)
    {
        warf::TDDTForm& f = apri(id);
        f.FrameDDTTestoButton1->ButtonBarcodeVer->click();
        EXPECT_EQ(f.NoteBook->currentIndex(), warf::TEditorDocumento::PaginaBarcodeVer) << messaggi.texts().join('|').toStdString();
        auto* v = dynamic_cast<warf::TFrameDDTBarcodeVer*>(f.FrameDDTBarcodeVer1);
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Scans typed into the box, each ended by Enter.
    static void spara(warf::TFrameDDTBarcodeVer& v, const QString& letto, int volte = 1)
    {
        for (int i = 0; i < volte; ++i) {
            v.EditBarcode->setText(letto);
            v.EditBarcodeInvio();
        }
    }
    // One column of the check table, row by row, joined by "|".
    static QString colonna(warf::TFrameDDTBarcodeVer& v, const char* nome)
    {
        QStringList r;
        const int c = v.TabBarcodeVer.fieldIndex(QString::fromLatin1(nome));
        for (int i = 0; i < v.TabBarcodeVer.recordCount(); ++i) r << v.TabBarcodeVer.rowValue(i, c).toString();
        return r.join(QLatin1Char('|'));
    }
    // A statement of another program while the check holds the note: the
    // editor's lock let go for it and taken again.
    static void fuori(warf::TFrameDDTBarcodeVer& v, const std::function<void()>& f)
    {
        v.RilasciaDDT();
        f();
        v.LockDDT();
    }
    QString notaRiga(qint64 id, int nriga)
    {
        return val(q("SELECT NOTE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2").arg(id).arg(nriga));
    }
    QString info(qint64 quantita, qint64 sequenza, int chi = -1)
    {
        return q("<InfoPicking>Operatore=%1;Quantita=%2;Numero seq=%3;</InfoPicking>")
            .arg(chi < 0 ? utente : chi)
            .arg(quantita)
            .arg(sequenza);
    }
};

} // namespace testing_support
