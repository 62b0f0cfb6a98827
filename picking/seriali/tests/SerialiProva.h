#pragma once
// What the serial tests of the document editors share: the supplier order
// on the archive with the picking tables and registered serials, the
// creation dialog's generation, and the label runs on a private print
// server (the row label's template in the program folder, its "Etichette"
// queue).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "picking/seriali/CreaSerialiForm.h"
#include "picking/seriali/RegistraSeriali.h"
#include "platform/print/tests/CupsPrivato.h"
#include "testing/documents/FinestraOrdFProva.h"

// Texts shown as texts in the failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '[' << s.join(QStringLiteral("; ")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace testing_support {

// The supplier order OFB 0040 of 2 March 2026 (`id`), with the serial
// windows registered and serials of code, extension and number
// ("Standard5"), registered, of any length.
class SerialiOrdFProva : public FinestraOrdFProva {
protected:
    void SetUp() override
    {
        FinestraOrdFProva::SetUp();
        warf::RegistraFinestreSeriali();
        inst.companyStep(QStringLiteral("SerialiOrdF"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaPicking(s);
            inst.applyCompanySchema(s);
        });
        impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard5"));
        id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0040"), QDate(2026, 3, 2));
    }
    qint64 id = 0;
};

// "Genera" of the creation dialog in `modo`, with the parcels and the
// quantity per parcel typed when given.
inline void GeneraSeriali(warf::TCreaSerialiForm& d, warf::ModoGenerazioneSeriali modo, const QString& colli = QString(),
                          const QString& perCollo = QString())
{
    d.ImpostaModoGenerazione(modo);
    if (!colli.isEmpty()) d.EditNColli->setText(colli);
    if (!perCollo.isEmpty()) d.EditQtaPerCollo->setText(perCollo);
    d.ButtonGenera->click();
}

// The serial labels of `Base` (an editor fixture) on a private print server
// with the queue "Etichette".
template <class Base>
class EtichetteSerialiProva : public SuiteServerStampaSu<Base> {
protected:
    static void SetUpTestSuite() { SuiteServerStampaSu<Base>::AvviaServer({"Etichette"}); }
    // The row label "<SERIALE>|<LOTTO>" in the program folder's reports, and
    // the program folder as the context's BinDir.
    void modelloEtichetta(warf::TTabXForm* contesto)
    {
        const QString cartella = this->inst.programFolder();
        QDir(cartella).mkpath(QStringLiteral("Report"));
        QFile f(cartella + QStringLiteral("Report/Seriale-lotto.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<SERIALE>|<LOTTO>\n");
        f.close();
        contesto->Inserisci(QString(), QStringLiteral("BinDir"), QString(), cartella, QString(), QString(), QString(),
                            QString(), QString());
    }
    // "Stampa" of the creation dialog in `modo` on the queue "Etichette".
    static void stampa(warf::TCreaSerialiForm& d, warf::ModoGenerazioneSeriali modo)
    {
        d.ImpostaModoGenerazione(modo);
        d.ComboStampante->addItem(QStringLiteral("Etichette"));
        d.ComboStampante->setCurrentText(QStringLiteral("Etichette"));
        d.ButtonStampa->click();
    }
};

} // namespace testing_support
