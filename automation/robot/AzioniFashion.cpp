#include "automation/robot/AzioniFashion.h"

#include "framework/db/AmbitoScrittura.h"
#include "platform/data/Dataset.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

std::vector<TRigaAzimo> LeggiRigheAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                        const ParametriSql& parametri)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, parametri);
    std::vector<TRigaAzimo> out;
    for (s.execQuery(); !s.eof(); s.next()) {
        TRigaAzimo r;
        for (int i = 0; i < s.fieldCount(); ++i)
            r[s.fieldDef(i).name.toUpper()] = s.field(i).isNull() ? QVariant() : s.field(i).v;
        out.push_back(std::move(r));
    }
    s.close();
    return out;
}

std::optional<TRigaAzimo> LeggiRigaAzimo(plat::Database& db, plat::Transaction& tr, const QString& sql,
                                         const ParametriSql& parametri)
{
    std::vector<TRigaAzimo> r = LeggiRigheAzimo(db, tr, sql, parametri);
    if (r.empty()) return std::nullopt;
    return std::move(r.front());
}

QVariant ValoreONull(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
    return v;
}

QVariant ValoreColonna(const TRigaAzimo& riga, const QString& colonna)
{
    const auto it = riga.find(colonna);
    return it == riga.end() ? QVariant() : ValoreONull(it->second);
}

void CopiaColonne(const TRigaAzimo& riga, const QStringList& colonne, QStringList& nomi, ParametriSql& valori)
{
    for (const QString& c : colonne) AggiungiColonna(c, ValoreColonna(riga, c), nomi, valori);
}

void AggiungiColonna(const QString& nome, const QVariant& valore, QStringList& nomi, ParametriSql& valori)
{
    nomi << nome;
    valori.push_back({nome, valore});
}

const QStringList& ColonneClienteOrigine()
{
    static const QStringList c{QStringLiteral("CODICECLIENTE"),    QStringLiteral("CODICEINTESTATARIOFATT"),
                               QStringLiteral("CODICEPAGAMENTO"),  QStringLiteral("CODICEBANCA"),
                               QStringLiteral("BANCA"),            QStringLiteral("CODICEBANCAABI"),
                               QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("NCONTOCORRENTE"),
                               QStringLiteral("PROTOCOLLOESAGENZIAENTRATE"), QStringLiteral("DATAPROTESAGENZIAENTRATE")};
    return c;
}

void CopiaClienteOrigine(const TRigaAzimo& origine, QStringList& nomi, ParametriSql& valori)
{
    CopiaColonne(origine, ColonneClienteOrigine(), nomi, valori);
    const QVariant g = ValoreColonna(origine, QStringLiteral("GENERARENOTEESENZIONE"));
    AggiungiColonna(QStringLiteral("GENERARENOTEESENZIONE"),
                    QString::fromLatin1(g.toString().trimmed() == QLatin1String("1") ? "1" : "0"), nomi, valori);
}

QString TestoErroreAzimo(const std::exception& e)
{
    if (auto* s = dynamic_cast<const ErroreScrittura*>(&e)) return s->testo();
    if (auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    if (auto* d = dynamic_cast<const plat::DatasetError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

QString MessaggioPassaggio(const QString& passaggio, const std::exception& e)
{
    return passaggio + QLatin1Char('\r') + TestoErroreAzimo(e);
}

int InteroOZero(const QString& testo)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace warf
