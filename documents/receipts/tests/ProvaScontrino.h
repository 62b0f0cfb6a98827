#pragma once
// The receipts' archive ready for the fiscal printer: the receipts folder
// and the temporary folder of the user, the VAT codes with their
// departments (22 "R1", 10 "R2", 99 none), the payments 11 "Contanti cassa"
// (T1), 12 "Bancomat" (P3) and 13 "Assegno" (A9), the clock at 31/01/2025
// 09:30:05.123; receipts and rows made on request and the confirmation
// dialogs answered.
#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "documents/receipts/fiscale/ConfermaScontrinoForm.h"
#include "documents/receipts/fiscale/ScontrinoCorrisp.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "platform/ui/Form.h"

namespace testing_support {

class ProvaScontrino : public ArchivioCorrisp {
protected:
    void SetUp() override
    {
        ArchivioCorrisp::SetUp();
        ASSERT_TRUE(cartelle.isValid());
        scontrini = cartelle.filePath(QStringLiteral("scontrini"));
        temporanea = cartelle.filePath(QStringLiteral("tmp"));
        QDir().mkpath(scontrini);
        QDir().mkpath(temporanea);
        impostazione(QStringLiteral("CartellaScontrini"), scontrini, utente);
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory tabelle temporanee"), temporanea);
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (99, 0, 'Senza reparto')"));
        sql(QStringLiteral("UPDATE CODIVA SET REPARTOCORRISPETTIVI = 'R1' WHERE CODICE = 22"));
        sql(QStringLiteral("UPDATE CODIVA SET REPARTOCORRISPETTIVI = 'R2' WHERE CODICE = 10"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, SIGLAINCASSOCORRISPETTIVI, MODALITAPAGAMENTO) "
                           "VALUES (11, 'Contanti cassa', 'T1', 'MP01')"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, SIGLAINCASSOCORRISPETTIVI, MODALITAPAGAMENTO) "
                           "VALUES (12, 'Bancomat', 'P3', 'MP08')"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, SIGLAINCASSOCORRISPETTIVI, MODALITAPAGAMENTO) "
                           "VALUES (13, 'Assegno', 'A9', 'MP02')"));
        warf::OrologioScontrino() = [] { return QDateTime(QDate(2025, 1, 31), QTime(9, 30, 5, 123)); };
    }
    void TearDown() override
    {
        warf::OrologioScontrino() = [] { return QDateTime::currentDateTime(); };
        ArchivioCorrisp::TearDown();
    }

    // A receipt on "CO1" with its payment (0: none) and lottery code.
    qint64 scontrino(int pagamento, const QString& lotteria = QString())
    {
        const qint64 id = corrisp(QStringLiteral("CO1"), QStringLiteral("%1").arg(++numeri_, 4, 10, QLatin1Char('0')),
                                  QDate(2025, 6, 1), QString());
        sql(QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = %1, CODICELOTTERIASCONTRINI = %2 WHERE ID = %3")
                .arg(pagamento ? QString::number(pagamento) : QStringLiteral("NULL"),
                     lotteria.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + lotteria + QLatin1Char('\''))
                .arg(id));
        return id;
    }
    // A row: code and description (a null one for "<NULL>"), quantity, unit
    // price, VAT code (0: none); its amount is quantity times price.
    void riga(qint64 id, int nriga, const QString& codice, const QString& descrizione, double quantita, double prezzo,
              int codIva)
    {
        auto testo = [](const QString& t) {
            return t == QLatin1String("<NULL>") ? QStringLiteral("NULL")
                                                 : QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                                       QLatin1Char('\'');
        };
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                .arg(id)
                .arg(nriga)
                .arg(codice.isEmpty() ? QStringLiteral("NULL") : testo(codice), testo(descrizione))
                .arg(quantita)
                .arg(prezzo)
                .arg(quantita * prezzo)
                .arg(codIva ? QString::number(codIva) : QStringLiteral("NULL")));
    }

    // The window standing on the receipt.
    warf::TCorrispForm& su(qint64 id)
    {
        warf::TCorrispForm& f = finestra();
        f.AggiornaLista(QString::number(id));
        EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
        return f;
    }

    // Runs `azione` answering every confirmation with "Conferma", or with
    // the payment button `pagamento` (1-6) when it shows; the messages of
    // the dialogs in `testiDialogo`.
    void conDialoghi(const std::function<void()>& azione, int pagamento = 0)
    {
        plat::ModalDriver driver([&](plat::Form& form) {
            auto* d = qobject_cast<warf::TConfermaScontrinoForm*>(&form);
            ASSERT_NE(d, nullptr);
            testiDialogo << d->Messaggio;
            if (pagamento && !d->ButtonPagamento[pagamento - 1]->isHidden())
                d->ButtonPagamento[pagamento - 1]->click();
            else
                d->ButtonOk->click();
        });
        azione();
        dialoghi = driver.driven();
    }

    QString fileAtteso() const { return QStringLiteral("SCONTRINO20250131093005123.TXT"); }
    QStringList fileIn(const QString& cartella) const { return QDir(cartella).entryList(QDir::Files); }

    QTemporaryDir cartelle;
    QString scontrini, temporanea;
    QStringList testiDialogo;
    int dialoghi = 0;
    int numeri_ = 100;
};

} // namespace testing_support
