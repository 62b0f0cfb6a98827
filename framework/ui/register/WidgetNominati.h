#pragma once
// Widgets made with the object name the tests and the layouts find them by.
#include <QLineEdit>
#include <QPushButton>

namespace warf {

inline QPushButton* PulsanteNominato(const QString& testo, const char* nome, QWidget* padre)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A field the user reads only.
inline QLineEdit* CampoSolaLettura(const char* nome, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

} // namespace warf
