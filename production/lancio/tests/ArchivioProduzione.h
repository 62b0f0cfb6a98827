#pragma once
// The archive of the production tests: the document tests' archive (or one
// of its window fixtures) with the launch tables and the articles the
// tagged rows name: P, A, B, M, P1, P2, C1, C2, C3 (unit PZ) and the
// processing L (unit H).
#include "framework/db/Schema.h"
#include "production/data/SchemaProduzione.h"

namespace testing_support {

template <class Base>
class ConProduzione : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->inst.companyStep(QStringLiteral("Produzione.Lanci"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaProduzione(s);
            this->inst.applyCompanySchema(s);
            for (const char* a : {"P", "A", "B", "M", "P1", "P2", "C1", "C2", "C3", "L"})
                this->articolo(QString::fromLatin1(a), QString());
            // L is a processing, paid by the hour.
            this->sql(QStringLiteral("UPDATE ANAMAG SET UDM = 'H' WHERE CODICE = 'L'"));
        });
    }
    // A row of the bill of the article without extension.
    void distinta(const char* prodotto, int nriga, const char* componente, double q)
    {
        this->sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                                 "QUANTITACOMPONENTE) VALUES ('%1', '0', %2, '%3', %4)")
                      .arg(QString::fromLatin1(prodotto))
                      .arg(nriga)
                      .arg(QString::fromLatin1(componente))
                      .arg(q));
    }
};

} // namespace testing_support
